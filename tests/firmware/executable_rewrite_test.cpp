// Rewriting the command baud rate record of a real executable: a copy of a small program that
// carries the record as Travik does.
#include "core/firmware/command_baud_record.h"
#include "core/firmware/elf_section.h"
#include "platform/embedded_command_baud.h"
#include "platform/executable_rewrite.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace travik::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the directory's entry names, sorted so comparisons do not depend on iteration order.
// Tests use it to show that no temporary or leftover file stays beside the executable.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where the 16 record characters lie in an executable.
std::size_t recordOffset(const std::string& bytes) {
    // Finds the record's ELF section in the file bytes. The 16 encoded characters follow the
    // marker at the start of that section, so their offset is the section's offset plus the
    // marker's length.
    const auto section = firmware::FindElfSection(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        kCommandBaudSectionName);
    // A missing section fails the test but still returns 0, so the caller goes on comparing from
    // the start of the file.
    EXPECT_TRUE(section);
    return section ? section->offset + firmware::kCommandBaudMarker.size() : 0;
}

// status stays -1 until run fills it in; out gathers the child's standard output.
struct ProgramRun {
    int status = -1;
    std::string out;
};

// Runs the program and collects its standard output. As root, permissions would not stop a
// write, so the child gives up the capabilities that override them.
ProgramRun run(const fs::path& program, std::vector<std::string> arguments) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    // The child writes its standard output into the pipe; the parent reads from the other end.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::close(pipeFds[0]);
        if (::geteuid() == 0)
            for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                ::prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
        // argv holds the program path as argv[0], then the arguments, then the null that execv
        // needs. a.data() gives a writable pointer because arguments was taken by value.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ProgramRun result;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.out.append(buffer, std::size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit gives its exit code. Death by a signal gives 128 plus the signal number, as
    // shells report it.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Each test gets a fresh temporary directory holding a copy of the probe named travik. Its mode is
// 0751 so that a rewrite which changes the mode can be seen.
class CommandBaudRewrite : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(COMMAND_BAUD_PROBE, program);
        fs::permissions(program, fs::perms(0751));
    }

    TempDir dir;
    // Members are built in declaration order, so dir must stay declared before program, which is
    // built from it.
    const fs::path program = dir / "travik";
};

// Cycles through all five rates and ends on 115200, the rate the copy starts with. The last
// rewrite must therefore give back the original file byte for byte.
TEST_F(CommandBaudRewrite, EachRateChangesOnlyTheRecordKeepsTheModeAndStartsWithTheNewRate) {
    const std::string original = readFile(program);
    const std::size_t record = recordOffset(original);
    ASSERT_EQ(run(program, {}).out, "115200\n");

    std::string before = original;
    for (int rate : {230400, 460800, 921600, 1000000, 115200}) {
        SCOPED_TRACE(rate);
        // With "set", the probe rewrites its own file and starts afresh. The new process prints
        // the new rate, so status 0 and the rate in out both come from the rewritten executable.
        const ProgramRun changed = run(program, {"set", std::to_string(rate)});
        EXPECT_EQ(changed.status, 0);
        EXPECT_EQ(changed.out, std::to_string(rate) + "\n");

        const std::string after = readFile(program);
        // Same size, and every byte before and after the 16 record characters equals the previous
        // file's.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.substr(record, 16), firmware::EncodeCommandBaudRate(rate));
        EXPECT_TRUE(after.compare(0, record, before, 0, record) == 0);
        EXPECT_TRUE(after.compare(record + 16, std::string::npos, before, record + 16) == 0);
        EXPECT_EQ(fs::status(program).permissions(), fs::perms(0751));
        EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"travik"});
        before = after;
    }
    EXPECT_TRUE(before == original);
}

// The read-only directory refuses the write. Permissions are restored to 0755 before any assertion
// so the temporary directory can still be removed if one fails early.
TEST_F(CommandBaudRewrite, AReadOnlyDirectoryLeavesTheExecutableAsItWasAndSaysWhy) {
    const std::string original = readFile(program);
    fs::permissions(dir.path(), fs::perms(0555));
    const ProgramRun refused = run(program, {"set", "460800"});
    fs::permissions(dir.path(), fs::perms(0755));

    // Status 1 is the probe's result when writeCommandBaudRecord reports an error.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(readFile(program) == original);
    EXPECT_EQ(listing(dir.path()), std::vector<std::string>{"travik"});
    // The untouched copy still starts at 115200.
    EXPECT_EQ(run(program, {}).out, "115200\n");
}

// Three files in which no record can be found: a script, an ELF file without the section, and the
// probe cut after 4096 bytes. Each must be refused and left unchanged.
TEST_F(CommandBaudRewrite, AFileWithoutTheRecordIsLeftAlone) {
    const std::pair<const char*, std::string> files[] = {
        {"a script", "#!/bin/sh\necho 115200\n"},
        {"an executable without the record", readFile("/bin/true")},
        {"a cut copy of the program", readFile(program).substr(0, 4096)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        dir.write("other", bytes);
        const auto written = writeCommandBaudRecord((dir / "other").string(),
                                                    firmware::EncodeCommandBaudRate(460800), 1033);
        ASSERT_FALSE(written);
        // The reason names the file it could not rewrite.
        EXPECT_NE(written.error().find("other"), std::string::npos) << written.error();
        EXPECT_TRUE(dir.read("other") == bytes);
        // Only the two expected names remain, so a refused rewrite leaves no extra file behind.
        EXPECT_EQ(listing(dir.path()), (std::vector<std::string>{"other", "travik"}));
    }
    EXPECT_FALSE(writeCommandBaudRecord((dir / "missing").string(), "MTE1MjAwX19fYnBz", 1033));

    // The reason in the interface language, the system's part in its words.
    const std::string missing = (dir / "missing").string();
    const std::pair<int, std::string> reasons[] = {
        {1033, "cannot open " + missing + ": No such file or directory"},
        {2052, "无法打开 " + missing + "：没有那个文件或目录"},
    };
    // The system's reason for a missing file comes in the same language as the rest of the
    // message: 1033 gives the English text, 2052 the Chinese.
    for (const auto& [language, said] : reasons) {
        const auto written = writeCommandBaudRecord(missing, "MTE1MjAwX19fYnBz", language);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), said);
    }
}

} // namespace
} // namespace travik::test
