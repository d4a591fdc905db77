/*
 * Tests how the copies of the program share one settings file. RereadInstancePorts takes the two
 * port lines from the file on disk into the state. SnapshotToWrite then puts in the copy's own
 * port and window according to its role, and WriteConfigText and ReadConfigText turn the result
 * into text and back. The first copy writes the first port line and its own window; the second
 * writes the second port line and keeps the stored window. Any other copy keeps both port lines
 * but saves its own window. InstanceOf's roles and what a copy takes after a read are checked too.
 */
#include "config_text.h"
#include "core/common/text_lines.h"
#include "core/settings/config_reader.h"
#include "core/settings/config_writer.h"
#include "core/settings/instance_lines.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// The place already stored in the file. kOwnWindow is the place of the copy doing the write, so
// each case shows whose geometry is saved.
const FormGeometry kStored{100, 50, 600, 800};
const FormGeometry kOwnWindow{20, 30, 700, 1000};

// An English file that sets only the two port lines and kStored; every other value comes from a
// default SettingsSnapshot.
std::string fileWithPorts(const std::string& line1, const std::string& line2) {
    SettingsSnapshot s;
    s.FirstInstancePort = line1;
    s.SecondInstancePort = line2;
    s.SavedFormLeft = kStored.Left;
    s.SavedFormTop = kStored.Top;
    s.SavedFormHeight = kStored.Height;
    s.SavedFormWidth = kStored.Width;
    return WriteConfigText(s, 1033, SingleByteWidth);
}

// What one copy writes over a file holding COM5 and COM6, its own port being COM7: the
// write starts by re-reading the two port lines from disk.
SettingsSnapshot writtenBy(Instance role, const std::string& onDisk) {
    // COM1 and COM2 sit in memory so the cases show that the lines on disk, not these, reach the
    // file.
    SettingsSnapshot state;
    state.FirstInstancePort = "COM1";
    state.SecondInstancePort = "COM2";
    state.SavedFormLeft = kStored.Left;
    state.SavedFormTop = kStored.Top;
    state.SavedFormHeight = kStored.Height;
    state.SavedFormWidth = kStored.Width;
    // Must run before SnapshotToWrite; without it the line the writer does not own would be
    // written back as COM1 or COM2 instead of the file's value.
    RereadInstancePorts(onDisk, state);
    const SettingsSnapshot out =
        SnapshotToWrite(state, {"COM7", "115200", "Odd", "2"}, kOwnWindow, role);
    // A round trip through text, so the checks see what a later read of the file gets. A failed
    // read yields a default snapshot, and every check then fails.
    const auto read = ReadConfigText(WriteConfigText(out, 1033, SingleByteWidth), {});
    return read ? read->Values : SettingsSnapshot{};
}

struct InstanceCase {
    Instance role;
    const char* line1;
    const char* line2;
    FormGeometry window;
};

// Any role other than First and Second prints as third.
void PrintTo(const InstanceCase& c, std::ostream* os) {
    *os << (c.role == Instance::First    ? "first"
            : c.role == Instance::Second ? "second"
                                         : "third")
        << " copy";
}

class InstanceTable : public ::testing::TestWithParam<InstanceCase> {};

TEST_P(InstanceTable, EachCopyWritesItsOwnLinesAndKeepsTheOthers) {
    const InstanceCase c = GetParam();
    const SettingsSnapshot out = writtenBy(c.role, fileWithPorts("COM5", "COM6"));
    EXPECT_EQ(out.FirstInstancePort, c.line1);
    EXPECT_EQ(out.SecondInstancePort, c.line2);
    EXPECT_EQ(out.savedGeometry(), c.window);
    EXPECT_EQ(out.CurrentBaudText, "115200");
    EXPECT_EQ(out.ParityText, "Odd");
    EXPECT_EQ(out.StopBitsText, "2");
}

// The first copy's COM7 replaces COM5 and its window is saved. The second copy's COM7 replaces
// COM6 and kStored stays. Other copies keep COM5 and COM6 but save kOwnWindow.
INSTANTIATE_TEST_SUITE_P(
    Copies, InstanceTable,
    ::testing::Values(InstanceCase{Instance::First, "COM7", "COM6", kOwnWindow},
                      InstanceCase{Instance::Second, "COM5", "COM7", kStored},
                      InstanceCase{Instance::Other, "COM5", "COM6", kOwnWindow}));

// The first flag gives First and the second gives Second; with neither set the role is Other.
TEST(InstanceLines, RolesFollowTheTwoPredicates) {
    EXPECT_EQ(InstanceOf(true, false), Instance::First);
    EXPECT_EQ(InstanceOf(false, true), Instance::Second);
    EXPECT_EQ(InstanceOf(false, false), Instance::Other);
}

// An empty first port line in the file leaves the kept COM1, while COM6 is still taken. The short
// file from test::configText changes neither port, so COM8 and COM9 never arrive.
TEST(InstanceLines, EmptyOrShortFilesLeaveTheKeptPortsAlone) {
    SettingsSnapshot kept;
    kept.FirstInstancePort = "COM1";
    kept.SecondInstancePort = "COM2";
    RereadInstancePorts(fileWithPorts("", "COM6"), kept);
    EXPECT_EQ(kept.FirstInstancePort, "COM1");
    EXPECT_EQ(kept.SecondInstancePort, "COM6");
    RereadInstancePorts(test::configText({"COM8", "COM9"}, 301), kept);
    EXPECT_EQ(kept.FirstInstancePort, "COM1");
    EXPECT_EQ(kept.SecondInstancePort, "COM6");
}

// Two copies side by side, each choosing a port and saving in turn over the same file.
TEST(InstanceLines, TwoCopiesKeepEachOthersPortLines) {
    // The order matters: each copy rereads the file the other just wrote, so the second copy's
    // COM6 survives the first copy's later save.
    SettingsSnapshot first;
    first.SecondInstancePort = "COM3";
    SettingsSnapshot second = first;
    std::string file = fileWithPorts("COM16", "COM3");

    RereadInstancePorts(file, second);
    file = WriteConfigText(
        SnapshotToWrite(second, {"COM6", "9600", "None", "1"}, kOwnWindow, Instance::Second), 1033,
        SingleByteWidth);
    RereadInstancePorts(file, first);
    file = WriteConfigText(
        SnapshotToWrite(first, {"COM5", "9600", "None", "1"}, kOwnWindow, Instance::First), 1033,
        SingleByteWidth);

    const auto lines = SplitLines(file);
    EXPECT_EQ(lines[0], "COM5           ;Port");
    EXPECT_EQ(lines[1], "COM6           ;The Second App Port");
}

// Other copies open the first port, as the first copy does. The second copy sits one saved width
// to the right, 300 + 934 = 1234. The sum stops at the int maximum, 2147483647, instead of
// overflowing.
TEST(InstanceLines, AfterAReadEachCopyTakesItsPortAndPlace) {
    SettingsSnapshot read;
    read.FirstInstancePort = "COM5";
    read.SecondInstancePort = "COM6";
    read.SavedFormLeft = 300;
    read.SavedFormTop = 150;
    read.SavedFormHeight = 728;
    read.SavedFormWidth = 934;
    EXPECT_EQ(CurrentPortNameAfterRead(read, Instance::First), "COM5");
    EXPECT_EQ(CurrentPortNameAfterRead(read, Instance::Other), "COM5");
    EXPECT_EQ(CurrentPortNameAfterRead(read, Instance::Second), "COM6");
    EXPECT_EQ(PlacementAfterRead(read, Instance::First), (FormGeometry{300, 150, 728, 934}));
    EXPECT_EQ(PlacementAfterRead(read, Instance::Second), (FormGeometry{1234, 150, 728, 934}));
    read.SavedFormLeft = 2147483000;
    EXPECT_EQ(PlacementAfterRead(read, Instance::Second).Left, 2147483647);
}

} // namespace
} // namespace travik::settings
