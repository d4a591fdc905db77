#include "platform/atomic_file.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace travik {
namespace {

namespace fs = std::filesystem;

QString pathOf(const fs::path& p) {
    return QString::fromStdString(p.string());
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AtomicFile, CreatesAndReplacesWholeFilesLeavingNoTemporaries) {
    test::TempDir dir;
    const auto written = writeFileAtomically(pathOf(dir / "mConfig.ini"), "first\r\n", 1033);
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, 7);
    ASSERT_TRUE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "second", 1033));
    EXPECT_EQ(dir.read("mConfig.ini"), "second");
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
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(AtomicFile, ALinkKeepsPointingAtTheReplacedFile) {
    test::TempDir dir;
    dir.write("real.ini", "old");
    fs::create_symlink(dir / "real.ini", dir / "mConfig.ini");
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
    fs::create_directory(dir / "mConfig.ini");
    EXPECT_FALSE(writeFileAtomically(pathOf(dir / "mConfig.ini"), "new", 1033));
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"mConfig.ini"});
}

// A user who makes the file read-only keeps it as it is.
TEST(AtomicFile, ReadOnlyFilesAreLeftAlone) {
    test::TempDir dir;
    dir.write("mConfig.ini", "kept");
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
    auto files = [&](const char* third) {
        return std::vector<FileContents>{{pathOf(dir / "a.txt"), "new a"},
                                         {pathOf(dir / "b.txt"), "new b"},
                                         {pathOf(dir / third), "new c"}};
    };

    ASSERT_EQ(chmod((dir / "c.txt").c_str(), 0444), 0);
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

} // namespace
} // namespace travik
