/*
 * Tests ComPortMap, whose assign writes a COM number into each SerialDevice passed in and
 * remembers numbers by identity in config/com-ports. The file is read back as text, one "COM<n>
 * <identity>" line per remembered device, appended after any existing lines. The expectations show
 * that ttySk gets k+1 and others take the lowest free number from 3. They also show that 0 means
 * no number is left, and that lines binding a number to an existing path come back as bound ports.
 * Separate processes, and a second map on the same directory, must agree on the numbers.
 */
#include "platform/com_port_map.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace travik {
namespace {

using discovery::SerialDevice;

// The physical path comes from the name, so two devices with one identity still differ by place.
SerialDevice usb(const std::string& name, const std::string& identity) {
    SerialDevice d;
    d.sysname = name;
    d.identity = identity;
    d.physicalPath = "path:" + name;
    return d;
}

// For a built-in port the identity and the physical path are the same pnp string.
SerialDevice ttyS(int k) {
    SerialDevice d;
    d.sysname = "ttyS" + std::to_string(k);
    d.identity = d.physicalPath = "path:pnp-" + std::to_string(k);
    return d;
}

// assign writes comNumber into each device in place, and this collects the numbers in input order.
// The vector is a copy, so callers can pass temporaries.
std::vector<int> numbersOf(const ComPortMap& map, std::vector<SerialDevice> devices) {
    map.assign(devices);
    std::vector<int> numbers;
    for (const SerialDevice& d : devices)
        numbers.push_back(d.comNumber);
    return numbers;
}

class ComPortMapTest : public testing::Test {
protected:
    test::TempDir dir;
    ComPortMap map{dir.path() / "config"};
};

TEST_F(ComPortMapTest, AReplugKeepsItsNumberAcrossRunsAndOrder) {
    // The first USB device gets COM3. An empty scan forgets nothing, and usb:a keeps 3 even when
    // it is listed second.
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:a")}), std::vector<int>{3});
    EXPECT_EQ(numbersOf(map, {}), std::vector<int>{});
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:b"), usb("ttyUSB1", "usb:a")}),
              (std::vector<int>{4, 3}));
    // A new map on the same directory reads the file, so numbers follow identity even when the
    // sysname changes.
    const ComPortMap nextRun(dir.path() / "config");
    EXPECT_EQ(numbersOf(nextRun, {usb("ttyACM0", "usb:a"), usb("ttyUSB7", "usb:b")}),
              (std::vector<int>{3, 4}));
    EXPECT_EQ(dir.read("config/com-ports"), "COM3 usb:a\nCOM4 usb:b\n");
}

TEST_F(ComPortMapTest, BuiltInPortsHaveFixedNumbersThatOthersYieldTo) {
    EXPECT_EQ(
        numbersOf(map, {usb("ttyUSB0", "usb:a"), usb("ttyUSB1", "usb:b"), usb("ttyUSB2", "usb:c")}),
        (std::vector<int>{3, 4, 5}));
    // ttyS4 is COM5 whatever was remembered; the USB port moves to the next free number.
    EXPECT_EQ(numbersOf(map, {ttyS(0), ttyS(1), ttyS(4), usb("ttyUSB2", "usb:c")}),
              (std::vector<int>{1, 2, 5, 6}));
    // ttyS255 maps to COM256, the last number, so ttyS256 gets 0. The read-back shows that
    // built-in ports are never written to the file.
    EXPECT_EQ(numbersOf(map, {ttyS(255), ttyS(256)}), (std::vector<int>{256, 0}));
    EXPECT_EQ(dir.read("config/com-ports"), "COM3 usb:a\nCOM4 usb:b\nCOM6 usb:c\n");
}

TEST_F(ComPortMapTest, TwoDevicesWithOneIdentityFallBackToTheirPlace) {
    // Adapters that share a serial number, as cheap clones do.
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:0403:6001:A50285BI:00"),
                              usb("ttyUSB1", "usb:0403:6001:A50285BI:00")}),
              (std::vector<int>{3, 4}));
    // The second device sharing an identity is remembered by its physical path instead.
    EXPECT_EQ(dir.read("config/com-ports"), "COM3 usb:0403:6001:A50285BI:00\nCOM4 path:ttyUSB1\n");
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:0403:6001:A50285BI:00"),
                              usb("ttyUSB1", "usb:0403:6001:A50285BI:00")}),
              (std::vector<int>{3, 4}));
}

TEST_F(ComPortMapTest, NoNumberIsLeftAfter256) {
    std::string file;
    for (int n = 3; n <= 256; ++n)
        file += "COM" + std::to_string(n) + " usb:" + std::to_string(n) + "\n";
    std::filesystem::create_directories(dir.path() / "config");
    dir.write("config/com-ports", file);
    // With every number from 3 to 256 taken, a new identity gets 0 and the file is left as it was.
    // A known identity keeps its line's number.
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:new"), usb("ttyUSB1", "usb:200")}),
              (std::vector<int>{0, 200}));
    EXPECT_EQ(dir.read("config/com-ports"), file);
}

TEST_F(ComPortMapTest, CorruptLinesMeanNothingAndStay) {
    // Every line here either has no valid "COM<n> <identity>" form, or uses a number outside 1 to
    // 256 or a leading zero. All of them are ignored but kept, and new lines go after them.
    const std::string corrupt = "garbage\n"
                                "COM999 usb:x\n"
                                "COM0 usb:y\n"
                                "COM3\n"
                                "COM05 usb:z\n"
                                "COM4 two words\n"
                                "# a note\n"
                                "\n";
    std::filesystem::create_directories(dir.path() / "config");
    dir.write("config/com-ports", corrupt);
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:x"), usb("ttyUSB1", "usb:z")}),
              (std::vector<int>{3, 4}));
    EXPECT_EQ(dir.read("config/com-ports"), corrupt + "COM3 usb:x\nCOM4 usb:z\n");
}

TEST_F(ComPortMapTest, BoundPathsAreListedWhileTheyExistAndTheirNumbersAreNeverGiven) {
    dir.write("ttyV0", "");
    std::filesystem::create_directories(dir.path() / "config");
    dir.write("config/com-ports", "COM3 usb:a\r\n"
                                  "COM20 " +
                                      (dir / "ttyV0").string() +
                                      "\n"
                                      "COM3 " +
                                      (dir / "gone").string() + "\n");
    std::vector<SerialDevice> devices{usb("ttyUSB0", "usb:a")};
    // Only bindings whose path exists are returned, so the missing "gone" path is not listed.
    const std::vector<BoundPort> bound = map.assign(devices);
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].comNumber, 20);
    EXPECT_EQ(bound[0].path, (dir / "ttyV0").string());
    // The user's COM3 wins over the remembered device even while its path is missing.
    EXPECT_EQ(devices[0].comNumber, 4);
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:a")}), std::vector<int>{4});

    std::filesystem::remove(dir / "ttyV0");
    // Once the path is removed, its binding is no longer returned.
    EXPECT_TRUE(map.assign(devices).empty());
}

TEST_F(ComPortMapTest, TwoProcessesAtOnceNeverShareANumber) {
    constexpr int kProcesses = 6;
    // The pipe is a start gate. Each child blocks in read until the parent closes the write end,
    // and read then returns 0. Any byte read makes the child exit with 255.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            char go;
            close(start[1]);
            if (read(start[0], &go, 1) != 0)
                _exit(255);
            std::vector<SerialDevice> mine{
                usb("ttyUSB" + std::to_string(i), "usb:" + std::to_string(i))};
            ComPortMap(dir.path() / "config").assign(mine);
            // The number is passed back as the exit status, which holds values up to 255.
            _exit(mine[0].comNumber);
        }
        children.push_back(pid);
    }
    close(start[0]);
    close(start[1]); // all children go at once
    std::set<int> numbers;
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        numbers.insert(WEXITSTATUS(status));
    }
    // Six different numbers from 3 to 8 show that no two processes took the same one.
    EXPECT_EQ(numbers, (std::set<int>{3, 4, 5, 6, 7, 8}));
    std::vector<SerialDevice> all;
    for (int i = 0; i < kProcesses; ++i)
        all.push_back(usb("x", "usb:" + std::to_string(i)));
    // A fresh assignment in this process must give back exactly what the children stored in the
    // file.
    map.assign(all);
    std::set<int> remembered;
    for (const SerialDevice& d : all)
        remembered.insert(d.comNumber);
    EXPECT_EQ(remembered, numbers);
}

TEST_F(ComPortMapTest, AFileKeptElsewhereThroughALinkStaysThereWithItsMode) {
    dir.write("elsewhere", "COM7 usb:old\n");
    ASSERT_EQ(chmod((dir.path() / "elsewhere").c_str(), 0600), 0);
    std::filesystem::create_directories(dir.path() / "config");
    std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "config/com-ports");

    // The map appends to the link's target, keeps the link in place, and leaves the target's mode
    // at 0600.
    EXPECT_EQ(numbersOf(map, {usb("ttyUSB0", "usb:a")}), std::vector<int>{3});
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "config/com-ports"));
    EXPECT_EQ(dir.read("elsewhere"), "COM7 usb:old\nCOM3 usb:a\n");
    EXPECT_EQ(std::filesystem::status(dir.path() / "elsewhere").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ComPortMapTest, AnUnwritableDirectoryStillNumbersThisScan) {
    // A regular file named config stands where the directory belongs, yet this scan still gets
    // numbers.
    dir.write("config", "a file where the directory should be");
    EXPECT_EQ(numbersOf(map, {ttyS(0), usb("ttyUSB0", "usb:a"), usb("ttyUSB1", "usb:b")}),
              (std::vector<int>{1, 3, 4}));
}

} // namespace
} // namespace travik
