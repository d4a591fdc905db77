/*
 * Tests writeFileAtomically, writeFilesTogether and removeLeftoverTemporaries against a real
 * temporary directory, checking contents, modes, links and directory listings after each call.
 * Results are tested for truth. On failure, error() gives a reason in the language picked by 1033
 * or 2052, or, for a group write, a path and a reason. The last test uses fork and posix_spawn to
 * build a live copy of this process, a live other program and a reaped process id. It then checks
 * which temporaries named after a writer's id are removed.
 */
#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace travik {
namespace {

namespace fs = std::filesystem;

// Converts a filesystem path into the QString that the functions under test take.
QString pathOf(const fs::path& p) {
    return QString::fromStdString(p.string());
}

// Sorting makes comparisons independent of the order the filesystem returns entries. Each test
// uses this listing to show that no temporary file remains.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, CreatesAndReplacesWholeFilesLeavingNoTemporaries) {
    test::TempDir dir;
    // The success value is the number of bytes written: "first\r\n" is 7 bytes.
    const auto written = writeFileAtomically(pathOf(dir / "mConfig.ini"), "first\r\n", 1033);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 7);
    ASSERT_TRUE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "second", 1033));
    EXPECT_EQ(dir.read("mConfig.ini"), "second");
    // Empty content still replaces the file, leaving it empty rather than removing it.
    ASSERT_TRUE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "", 1033));
    EXPECT_EQ(dir.read("mConfig.ini"), "");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mConfig.ini"});
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
    test::TempDir dir;
    dir.write("mConfig.ini", "old");
    ASSERT_EQ(chmod((dir / "mConfig.ini").c_str(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 1033));
    struct stat st;
    ASSERT_EQ(stat((dir / "mConfig.ini").c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits, so only permission and special bits are
    // compared.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, ALinkKeepsPointingAtTheReplacedFile) {
    test::TempDir dir;
    dir.write("real.ini", "old");
    fs::create_symlink(dir / "real.ini", dir / "mConfig.ini");
    // Writing through a symlink changes the target's contents and leaves the link itself in place.
    ASSERT_TRUE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 1033));
    EXPECT_TRUE(fs::is_symlink(dir / "mConfig.ini"));
    EXPECT_EQ(dir.read("real.ini"), "new");
}

TEST(AtomicFile, AMissingDirectoryOrADirectoryInTheWayFails) {
    test::TempDir dir;
    // The system's reason in the interface language.
    const struct {
        int language;
        const char* said;
    } reasons[] = {{1033, "cannot create a temporary file: No such file or directory"},
                   {2052, "无法创建临时文件：没有那个文件或目录"}};
    for (const auto& r : reasons) {
        const auto failed =
            writeFileAtomically(pathOf(dir / "missing" / "mConfig.ini"), "new", r.language);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().toStdString(), r.said);
    }
    // A directory sitting at the target name also makes the write fail, and no temporary is left
    // beside it.
    fs::create_directory(dir / "mConfig.ini");
    EXPECT_FALSE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 1033));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mConfig.ini"});
}

// A user who makes the file read-only keeps it as it is.
TEST(AtomicFile, ReadOnlyFilesAreLeftAlone) {
    test::TempDir dir;
    dir.write("mConfig.ini", "kept");
    // A rename in a writable directory works whatever the file's own mode is. The refusal of a
    // 0444 file must therefore come from a check of that mode.
    ASSERT_EQ(chmod((dir / "mConfig.ini").c_str(), 0444), 0);
    const auto refused = writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 1033);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "the file is read-only");
    const auto refusedInChinese = writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 2052);
    ASSERT_FALSE(refusedInChinese);
    EXPECT_EQ(refusedInChinese.error(), QString::fromUtf8("文件是只读的"));
    EXPECT_EQ(dir.read("mConfig.ini"), "kept");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mConfig.ini"});
}

TEST(AtomicFile, FilesWrittenTogetherAreAllReplacedOrNoneIs) {
    test::TempDir dir;
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        dir.write(name, "old");
    // Builds the same three-file batch each time. Only the third file's name varies.
    auto files = [&](const char* third) {
        return std::vector<FileContents>{{pathOf(dir / "a.txt"), "new a"},
                                         {pathOf(dir / "b.txt"), "new b"},
                                         {pathOf(dir / third), "new c"}};
    };

    ASSERT_EQ(chmod((dir / "c.txt").c_str(), 0444), 0);
    // With c.txt read-only the whole batch fails. The error names c.txt, and a.txt and b.txt keep
    // their old contents, so no file is replaced while any one is refused.
    auto refused = writeFilesTogether(files("c.txt"), 1033);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().path, pathOf(dir / "c.txt"));
    EXPECT_FALSE(refused.error().reason.isEmpty());
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        EXPECT_EQ(dir.read(name), "old") << name;
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));

    ASSERT_EQ(chmod((dir / "c.txt").c_str(), 0644), 0);
    ASSERT_TRUE(writeFilesTogether(files("c.txt"), 1033));
    EXPECT_EQ(dir.read("a.txt"), "new a");
    EXPECT_EQ(dir.read("b.txt"), "new b");
    EXPECT_EQ(dir.read("c.txt"), "new c");
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

// A process of the test's own, ended and reaped when the test ends.
class Child {
public:
    // Owns a pid. The destructor sends SIGKILL and then waits, so no test process outlives the
    // test or is left as a zombie.
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// Appends the terminating null that argv needs. Taking the vector by value leaves the caller's
// list untouched.
pid_t spawn(const char* program, std::vector<const char*> arguments) {
    arguments.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(::posix_spawn(&pid, program, nullptr, nullptr,
                            const_cast<char* const*>(arguments.data()), environ),
              0);
    return pid;
}

TEST(AtomicFile, LeftoversOfCutShortWritesGoOnlyWhenTheirWriterIsGone) {
    test::TempDir dir;
    // A copy of this program that still runs: it may be writing its file now.
    const pid_t forked = ::fork();
    // The child only pauses forever, so it stays alive until Child's destructor kills it.
    if (forked == 0)
        for (;;)
            ::pause();
    const Child copy(forked);
    // Another program under a number a writer once had (posix_spawn returns once it runs).
    const Child other(spawn("/bin/sleep", {"sleep", "60"}));
    // A writer that has ended.
    const pid_t gone = spawn("/bin/true", {"true"});
    // Reaping /bin/true leaves its pid with no running process behind it.
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    // Names follow ".<target>.tmp-<pid>-<n>". For example, target mConfig.ini, pid 4321 and n 0
    // give ".mConfig.ini.tmp-4321-0".
    const auto temporary = [](const std::string& target, pid_t writer, int n) {
        return "." + target + ".tmp-" + std::to_string(writer) + "-" + std::to_string(n);
    };
    const std::string goneNumber = std::to_string(gone);
    // Expected to go: known targets whose writer pid is gone, belongs to another program, or is
    // this process's own. Expected to stay: a live copy of this program, a target not passed in
    // (notes.txt), and names off the pattern (no leading dot, no counter, a suffix, an empty pid).
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {temporary("mConfig.ini", gone, 0), true},
        {temporary("ASC_DATA.TXT", other.pid(), 1), true},
        // Under this process's own number: left by an earlier process that had the number.
        {temporary("HEX_DATA.TXT", ::getpid(), 2), true},
        {temporary("String_Note.TXT", copy.pid(), 3), false},
        {temporary("notes.txt", gone, 0), false},
        {"mConfig.ini.tmp-" + goneNumber + "-0", false},
        {".mConfig.ini.tmp-" + goneNumber, false},
        {".mConfig.ini.tmp-" + goneNumber + "-1.bak", false},
        {".mConfig.ini.tmp--" + goneNumber + "-1", false},
    };
    for (const auto& c : cases)
        dir.write(c.name, "x");
    // Only files go: a directory or a link under such a name is not a write's.
    const std::string directory = temporary("mConfig.ini", gone, 7);
    const std::string link = temporary("mConfig.ini", gone, 8);
    fs::create_directory(dir / directory);
    dir.write("linked", "kept");
    fs::create_symlink(dir / "linked", dir / link);

    // Only four target names are passed. The returned names are compared after sorting, since
    // their order is not fixed.
    const std::vector<QString> removed = removeLeftoverTemporaries(
        pathOf(dir.path()), {"mConfig.ini", "ASC_DATA.TXT", "HEX_DATA.TXT", "String_Note.TXT"});
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
        if (c.removed)
            expected.push_back(c.name);
    }
    std::vector<std::string> told;
    for (const QString& name : removed)
        told.push_back(name.toStdString());
    std::sort(told.begin(), told.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(told, expected);
    // The directory and the link under matching names both survive, and the link's target is
    // untouched.
    EXPECT_TRUE(fs::is_directory(dir / directory));
    EXPECT_EQ(dir.read(link), "kept");
}

} // namespace
} // namespace travik
