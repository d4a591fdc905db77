#include "platform/module_info.h"
#include "platform/process_scan.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using travik::test::TempDir;

pid_t startSleeper(const std::filesystem::path& executable) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(executable.c_str(), executable.filename().c_str(), "30", nullptr);
        _exit(127);
    }
    return pid;
}

// The executable name shows up in /proc once exec has happened.
void waitUntilNamed(pid_t pid, const std::string& name) {
    for (int i = 0; i < 2000 && travik::processExecutableName(pid) != name; ++i)
        usleep(1000);
    ASSERT_EQ(travik::processExecutableName(pid), name);
}

int termSignalOf(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(ProcessScan, EndsTheProcessNamedExactlyAndSparesOtherCases) {
    TempDir dir;
    std::filesystem::copy_file("/bin/sleep", dir / "rappid_bl.exe");
    std::filesystem::copy_file("/bin/sleep", dir / "RAppID_BL.exe");
    pid_t lower = startSleeper(dir / "rappid_bl.exe");
    pid_t exact = startSleeper(dir / "RAppID_BL.exe");
    waitUntilNamed(lower, "rappid_bl.exe");
    waitUntilNamed(exact, "RAppID_BL.exe");

    EXPECT_EQ(travik::endFirstProcessNamed("RAppID_BL.exe", getpid()), exact);
    EXPECT_EQ(termSignalOf(exact), SIGTERM);
    EXPECT_EQ(kill(lower, 0), 0) << "a name differing in case must not be ended";
    kill(lower, SIGKILL);
    termSignalOf(lower);
}

TEST(ProcessScan, NeverEndsItselfAndReportsNoMatch) {
    const std::string self = travik::processExecutableName(getpid());
    EXPECT_EQ(travik::endFirstProcessNamed(self, getpid()), 0);
    EXPECT_EQ(travik::endFirstProcessNamed("no-such-program.exe", getpid()), 0);
}

TEST(ModuleName, BaseNameDropsOnlyAFinalExe) {
    struct Case {
        const char* file;
        const char* base;
    } cases[] = {{"Travik.exe", "Travik"}, {"RAppID_BL.exe", "RAppID_BL"},
                 {"travik", "travik"},     {"a.EXE", "a"},
                 {".exe", ".exe"},         {"tool.exe.bak", "tool.exe.bak"}};
    for (const auto& c : cases)
        EXPECT_EQ(travik::baseNameOf(c.file), c.base) << c.file;
    EXPECT_EQ(travik::fileNameOf("/opt/x/Travik.exe"), "Travik.exe");
}

TEST(ModuleName, LanguageIdFromLocale) {
    EXPECT_EQ(travik::languageIdOf("zh_CN"), 2052);
    EXPECT_EQ(travik::languageIdOf("zh_SG"), 2052);
    EXPECT_EQ(travik::languageIdOf("zh_TW"), 1033);
    EXPECT_EQ(travik::languageIdOf("en_US"), 1033);
    EXPECT_EQ(travik::languageIdOf("de_DE"), 1033);
}

} // namespace
