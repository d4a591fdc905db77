// The program itself, with a command baud rate written into a copy of its executable.
#include "core/firmware/command_baud_record.h"
#include "platform/executable_rewrite.h"
#include "support/program_runner.h"
#include "support/settings_file.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace travik::test {
namespace {

using namespace std::chrono_literals;

TEST(CommandBaudProgram, ANewSettingsFileStartsAtTheRateInTheExecutable) {
    TempDir install;
    const auto copy = install / "travik";
    std::filesystem::copy_file(TRAVIK_EXECUTABLE, copy);
    ASSERT_TRUE(
        writeCommandBaudRecord(copy.string(), firmware::EncodeCommandBaudRate(460800), 1033));

    ProgramRunner runner(copy.string());
    const pid_t pid = runner.start({});
    // The file is created before the baud rate reaches the serial line, and saved again once it
    // has; the program's own start-up ends with the rate of the executable in line 3.
    const SettingsFile settings(runner.dataDirectory());
    const auto hasRate = [&] {
        return settings.lines().size() >= 3 && settings.value(3) == "460800";
    };
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!hasRate() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(hasRate()) << settings.bytes() << runner.standardError(pid);
    runner.stop(pid);
}

} // namespace
} // namespace travik::test
