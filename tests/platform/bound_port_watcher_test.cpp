// Ports bound in the COM number file come and go as their paths do, told as port arrivals and
// removals, with real files, links and pseudo-terminals.
#include "peers/pty_pair.h"
#include "platform/bound_port_watcher.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace travik {
namespace {

using discovery::DeviceChange;
using discovery::DeviceEvent;
using discovery::DeviceKind;
namespace fs = std::filesystem;

class BoundPortWatcherTest : public testing::Test {
protected:
    BoundPortWatcherTest() { fs::create_directories(dir / "config"); }

    void bind(int number, const fs::path& path) {
        std::ofstream(map.filePath(), std::ios::app)
            << "COM" << number << ' ' << path.string() << '\n';
    }

    // The next change told, within the time the device refresh waits anyway.
    std::optional<DeviceChange> nextChange() {
        const std::size_t before = changes.size();
        if (!test::waitFor([&] { return changes.size() > before; }, std::chrono::seconds(2)))
            return std::nullopt;
        return changes.back();
    }
    // Nothing is told while the event loop runs a while.
    bool quiet() {
        const std::size_t before = changes.size();
        test::waitFor([] { return false; }, std::chrono::milliseconds(200));
        return changes.size() == before;
    }

    static bool is(const std::optional<DeviceChange>& change, DeviceEvent event) {
        return change && change->event == event && change->kind == DeviceKind::Port;
    }

    test::TempDir dir;
    ComPortMap map{dir / "config"};
    std::vector<DeviceChange> changes;
    BoundPortWatcher watcher{map, [this](DeviceChange change) { changes.push_back(change); }};
};

TEST_F(BoundPortWatcherTest, ALinkToAPseudoTerminalArrivesAndLeaves) {
    const fs::path link = dir / "ttyV0";
    bind(20, link);
    watcher.start();
    ASSERT_TRUE(quiet()) << "what is there at the start is no arrival";

    std::optional<test::PtyPair> pty;
    pty.emplace();
    fs::create_symlink(pty->devicePath(), link);
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Arrival));
    fs::remove(link);
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Removal));

    // A link left behind when the far end goes leaves with it.
    fs::create_symlink(pty->devicePath(), link);
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Arrival));
    pty.reset();
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Removal));
    EXPECT_TRUE(quiet());
}

TEST_F(BoundPortWatcherTest, BindingsAddedLaterAndFoldersMadeLaterAreFollowed) {
    watcher.start();
    const fs::path plain = dir / "cable";
    std::ofstream(plain).put('\n');
    bind(21, plain);
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Arrival)) << "a binding of a present path";

    const fs::path deep = dir / "not" / "yet" / "ttyV1";
    bind(22, deep);
    EXPECT_TRUE(quiet());
    fs::create_directories(deep.parent_path());
    EXPECT_TRUE(quiet());
    std::ofstream(deep).put('\n');
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Arrival));

    // The file rewritten whole (as the numbering does) without the binding.
    test::TempDir scratch;
    std::ofstream(scratch / "com-ports") << "COM21 " << plain.string() << '\n';
    fs::rename(scratch / "com-ports", map.filePath());
    EXPECT_TRUE(is(nextChange(), DeviceEvent::Removal));

    watcher.stop();
    fs::remove(plain);
    EXPECT_TRUE(quiet()) << "nothing is told once stopped";
}

} // namespace
} // namespace travik
