/*
 * Tests endFirstProcessNamed, which finds a process whose executable name matches exactly, letter
 * case included. It sends that process SIGTERM and returns its pid, skips the pid passed as its
 * own, and returns 0 when nothing matches. The helpers copy /bin/sleep under a name unique to this
 * run, fork and exec it, and wait until processExecutableName reports the new name. The file also
 * checks the name helpers baseNameOf and fileNameOf, and the locale mapping languageIdOf.
 */
#include "platform/module_info.h"
#include "platform/process_scan.h"
#include "support/temp_dir.h"

#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using travik::test::TempDir;

// In the child, exec replaces the process; if exec fails the child exits with 127 so it never runs
// on into the test's code.
pid_t startSleeper(const std::filesystem::path& executable) {
    pid_t pid = fork();
    if (pid == 0) {
        // argv[0] is the bare file name, and the sleeper runs for 30 seconds, longer than the test
        // needs.
        execl(executable.c_str(), executable.filename().c_str(), "30", nullptr);
        _exit(127);
    }
    return pid;
}

// The executable name shows up in /proc once exec has happened.
void waitUntilNamed(pid_t pid, const std::string& name) {
    // Polls up to 2000 times at 1 ms, about two seconds, before the assertion checks the name.
    for (int i = 0; i < 2000 && travik::processExecutableName(pid) != name; ++i)
        usleep(1000);
    ASSERT_EQ(travik::processExecutableName(pid), name);
}

int termSignalOf(pid_t pid) {
    int status = 0;
    // Reaps the child; a child that exited rather than being killed gives 0.
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// A name no other process on the machine has, this run's own: the scan ends every process of
// the name it is given, and another suite may be running these tests beside this one.
std::string nameOfThisRun(const std::string& stem) {
    // With stem Scanner and pid 4242 this gives Scanner_4242.exe.
    return stem + "_" + std::to_string(getpid()) + ".exe";
}

std::string lowerCase(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(ProcessScan, EndsTheProcessNamedExactlyAndSparesOtherCases) {
    TempDir dir;
    const std::string exactName = nameOfThisRun("RAppID_BL");
    const std::string otherCase = lowerCase(exactName);
    // The two copies differ only in letter case, so a case-insensitive match could end the wrong
    // one.
    std::filesystem::copy_file("/bin/sleep", dir / otherCase);
    std::filesystem::copy_file("/bin/sleep", dir / exactName);
    pid_t lower = startSleeper(dir / otherCase);
    pid_t exact = startSleeper(dir / exactName);
    waitUntilNamed(lower, otherCase);
    waitUntilNamed(exact, exactName);

    EXPECT_EQ(travik::endFirstProcessNamed(exactName, getpid()), exact);
    EXPECT_EQ(termSignalOf(exact), SIGTERM);
    EXPECT_EQ(kill(lower, 0), 0) << "a name differing in case must not be ended";
    // The spared sleeper is killed and reaped so no child outlives the test.
    kill(lower, SIGKILL);
    termSignalOf(lower);
}

TEST(ProcessScan, NeverEndsItselfAndReportsNoMatch) {
    TempDir dir;
    const std::string name = nameOfThisRun("Scanner");
    std::filesystem::copy_file("/bin/sleep", dir / name);
    pid_t scanner = startSleeper(dir / name);
    waitUntilNamed(scanner, name);

    // The scanner's own pid is passed as self, so its only match is skipped.
    EXPECT_EQ(travik::endFirstProcessNamed(name, scanner), 0);
    EXPECT_EQ(kill(scanner, 0), 0) << "the scanning process must not end itself";
    EXPECT_EQ(travik::endFirstProcessNamed(nameOfThisRun("no-such-program"), getpid()), 0);
    kill(scanner, SIGKILL);
    termSignalOf(scanner);
}

TEST(ModuleName, BaseNameDropsOnlyAFinalExe) {
    struct Case {
        const char* file;
        const char* base;
    } cases[] = {{"Travik.exe", "Travik"}, {"RAppID_BL.exe", "RAppID_BL"},
                 {"travik", "travik"},     {"a.EXE", "a"},
                 {".exe", ".exe"},         {"tool.exe.bak", "tool.exe.bak"}};
    // Only a final .exe is cut, in any letter case, and a name that is nothing but .exe stays
    // whole.
    for (const auto& c : cases)
        EXPECT_EQ(travik::baseNameOf(c.file), c.base) << c.file;
    EXPECT_EQ(travik::fileNameOf("/opt/x/Travik.exe"), "Travik.exe");
}

TEST(ModuleName, LanguageIdFromLocale) {
    // zh_CN and zh_SG give 2052; every other locale tried, zh_TW included, gives 1033.
    EXPECT_EQ(travik::languageIdOf("zh_CN"), 2052);
    EXPECT_EQ(travik::languageIdOf("zh_SG"), 2052);
    EXPECT_EQ(travik::languageIdOf("zh_TW"), 1033);
    EXPECT_EQ(travik::languageIdOf("en_US"), 1033);
    EXPECT_EQ(travik::languageIdOf("de_DE"), 1033);
}

} // namespace
