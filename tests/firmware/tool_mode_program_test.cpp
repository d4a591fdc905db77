// The bootloader-tool mode as the toolbox runs it: `travik x project.rbl` in a data directory
// whose settings open the port after the start, the project's COM name bound to a
// pseudo-terminal, and at its far end the bootloader simulator or lrzsz's rb. The program
// ends by itself with the outcome of the download.
#include "peers/bootloader_simulator.h"
#include "peers/line_rate.h"
#include "peers/pty_pair.h"
#include "support/program_runner.h"
#include "support/project_file_text.h"
#include "support/settings_file.h"
#include "support/virtual_display.h"

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using travik::test::BootloaderSimulator;
using travik::test::LineRate;
using travik::test::ProgramRunner;
using travik::test::ProjectFileText;
using travik::test::PtyPair;
using travik::test::SettingsFile;
using travik::test::TempDir;
using travik::test::VirtualDisplay;

class ToolModeProgram : public testing::Test {
protected:
    ToolModeProgram() {
        // The first start writes the settings file; the user then asks for the port to open
        // after the start.
        const pid_t first = runner_.start({});
        const auto settings = runner_.dataDirectory() / "mConfig.ini";
        for (int i = 0; i < 1000 && !std::filesystem::exists(settings); ++i)
            std::this_thread::sleep_for(10ms);
        runner_.stop(first);
        SettingsFile(runner_.dataDirectory()).setValue(7, "1");

        shell("head -c 5000 /dev/urandom > a.bin && head -c 900 /dev/urandom > b.bin");
        shell("srec_cat a.bin -binary -offset 0x20000 b.bin -binary -offset 0x22000 -o app.mot "
              "-address-length=3 -execution-start-address=0x20000");
        shell("srec_cat '(' app.mot -fill 0xFF -over app.mot ')' -offset - -minimum-addr app.mot "
              "-o app.bin -binary");
    }

    void shell(const std::string& command) const {
        const std::string line =
            "cd '" + runner_.dataDirectory().path().string() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
    }

    std::string image() const { return runner_.dataDirectory().read("app.bin"); }

    // Binds the COM name to a device path, as a user does in the COM number file.
    void bind(const std::string& com, const std::string& path) const {
        std::filesystem::create_directories(runner_.configDirectory() + "/travik");
        std::ofstream(runner_.configDirectory() + "/travik/com-ports", std::ios::app)
            << com << ' ' << path << '\n';
    }

    // Starts the program in the bootloader-tool mode with a project naming the port, the rate
    // and the image.
    pid_t startToolMode(const std::string& port, const std::string& baud = "115200",
                        const std::string& image = "app.mot",
                        const std::vector<std::string>& environment = {}) {
        runner_.dataDirectory().write(
            "project.rbl", ProjectFileText(port, (runner_.dataDirectory() / image).string(), baud));
        return runner_.start({"x", (runner_.dataDirectory() / "project.rbl").string()},
                             environment);
    }

    ProgramRunner runner_;
};

TEST_F(ToolModeProgram, DownloadsToTheBootloaderAndEndsWith0) {
    PtyPair pty;
    bind("COM20", pty.devicePath());
    BootloaderSimulator board(pty.masterFd(), pty.masterFd());
    const pid_t program = startToolMode("COM20");
    const ProgramRunner::Exit exit = runner_.wait(program, 60s);
    ASSERT_TRUE(exit.exited) << "still running";
    EXPECT_EQ(exit.status, 0) << runner_.standardError(program);
    board.stop();
    const auto received = board.received();
    EXPECT_TRUE(received.completed);
    EXPECT_TRUE(received.faults.empty()) << received.faults.front();
    EXPECT_EQ(received.fileName, "app.mot");
    EXPECT_TRUE(std::string(received.data.begin(), received.data.end()) == image());
}

// The failure is told in a box, which the user closes; the program then ends.
TEST_F(ToolModeProgram, ABoardThatRefusesEveryBlockEndsItWith1) {
    PtyPair pty;
    bind("COM20", pty.devicePath());
    BootloaderSimulator::Behaviour refuse;
    refuse.naks = {{1, 11}};
    BootloaderSimulator board(pty.masterFd(), pty.masterFd(), refuse);
    const VirtualDisplay display;
    ASSERT_TRUE(display.running());
    const pid_t program = startToolMode("COM20", "115200", "app.mot", display.environment());
    // The box stands over the main window, under the same title.
    const std::string title = "Travik : 1";
    for (int i = 0; i < 600 && display.shownWindows(title) < 2; ++i)
        std::this_thread::sleep_for(100ms);
    ASSERT_EQ(display.shownWindows(title), 2) << runner_.standardError(program);
    EXPECT_FALSE(runner_.wait(program, 300ms).exited) << "the program waits for the box";
    ASSERT_TRUE(display.pressKey("Return"));
    const ProgramRunner::Exit exit = runner_.wait(program, 60s);
    ASSERT_TRUE(exit.exited) << "still running";
    EXPECT_EQ(exit.status, 1) << runner_.standardError(program);
    board.stop();
    EXPECT_EQ(board.received().naksSent, 11);
}

// The line's rates while the program runs, read back from the device side of a pseudo-terminal
// whose far end belongs to another program: each rate once, in the order they were set.
class LineRateWatch {
public:
    explicit LineRateWatch(const std::string& devicePath)
        : fd_(::open(devicePath.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)),
          thread_([this] {
              while (!stop_) {
                  const std::uint32_t rate = LineRate(fd_).value_or(0);
                  if (rates_.empty() || rates_.back() != rate)
                      rates_.push_back(rate);
                  std::this_thread::sleep_for(1ms);
              }
          }) {}
    ~LineRateWatch() {
        stop();
        ::close(fd_);
    }
    bool opened() const { return fd_ >= 0; }
    std::vector<std::uint32_t> stop() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        return rates_;
    }

private:
    int fd_;
    std::atomic<bool> stop_{false};
    std::vector<std::uint32_t> rates_;
    std::thread thread_;
};

// lrzsz's rb as the far end, behind socat, and an image that srec_cat closed with its record
// count (it has no start address): the download runs unattended at the project's rate, which
// the pty's list lacks, and rb saves srec_cat's binary of the image.
TEST_F(ToolModeProgram, DownloadsAnImageClosedByItsCountToRbAtTheProjectsRate) {
    shell("srec_cat a.bin -binary -offset 0x20000 b.bin -binary -offset 0x22000 -o count.mot "
          "-address-length=3");
    ASSERT_EQ(runner_.dataDirectory().read("count.mot").find("\nS8"), std::string::npos);
    TempDir far;
    const std::string link = (far / "ttyV0").string();
    const pid_t socat = ::fork();
    if (socat == 0) {
        if (::chdir(far.path().c_str()) != 0)
            ::_exit(126);
        ::execlp("socat", "socat", ("PTY,link=" + link + ",raw,echo=0").c_str(),
                 "EXEC:rb --ymodem,pipes", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int i = 0; i < 500 && !std::filesystem::exists(link); ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(std::filesystem::exists(link));
    bind("COM20", link);
    LineRateWatch watch(link);
    ASSERT_TRUE(watch.opened());

    const pid_t program = startToolMode("COM20", "921600", "count.mot");
    const ProgramRunner::Exit exit = runner_.wait(program, 60s);
    const std::vector<std::uint32_t> rates = watch.stop();
    ::kill(socat, SIGTERM);
    ::waitpid(socat, nullptr, 0);
    ASSERT_TRUE(exit.exited) << "still running";
    EXPECT_EQ(exit.status, 0) << runner_.standardError(program);
    EXPECT_TRUE(far.read("count.mot") == image());
    // The rate the pty had before, then the project's, and no other.
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[1], 921600u);
}

} // namespace
