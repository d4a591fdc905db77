// Files of a known shape are read by their lines only as far as the shape holds.
#include "core/common/bounded_lines.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace travik {
namespace {

// The text in UTF-16 after its byte-order mark, the low byte of each unit first or last.
std::string utf16(std::u16string_view text, bool lowFirst) {
    std::string bytes = lowFirst ? "\xFF\xFE" : "\xFE\xFF";
    for (const char16_t c : text) {
        const char low = char(c & 0xFF);
        const char high = char(c >> 8);
        bytes += lowFirst ? low : high;
        bytes += lowFirst ? high : low;
    }
    return bytes;
}

TEST(BoundedLines, ReadsOnlyTheLinesWantedEachWithinItsBound) {
    test::TempDir dir;
    // Line 2 may hold 6 bytes, every other line 4.
    const auto bound = [](std::size_t line) -> std::size_t { return line == 2 ? 6 : 4; };
    const std::string beyond(1 << 20, 'x');
    const struct {
        const char* what;
        std::string content;
        std::size_t maxLines;
        std::string read; // or refused at `tooLongLine`
        std::size_t tooLongLine = 0;
    } cases[] = {
        {"CR LF, CR and LF end lines", "abc\r\nabcdef\rab\nz", 9, "abc\r\nabcdef\rab\nz"},
        {"what follows the lines wanted is not looked at", "abc\r\nab\r\n" + beyond, 2,
         "abc\r\nab\r\n"},
        {"a line past its bound", "abc\nabcdefg\nab\n", 9, "", 2},
        {"a last line past its bound, without an end", "abc\nab\nabcde", 9, "", 3},
        {"a file without a line end", beyond, 9, "", 1},
        // U+0A0D holds the bytes of CR LF in UTF-16: no line ends inside it.
        {"UTF-16 ends lines at its characters", utf16(u"\u0A0D\r\nab\r\nxyz", true), 2,
         utf16(u"\u0A0D\r\nab\r\n", true)},
        {"big-endian UTF-16 too", utf16(u"\u0D0A\r\nab\r\nxyz", false), 2,
         utf16(u"\u0D0A\r\nab\r\n", false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("file", c.content);
        const auto read =
            ReadBoundedLines((dir / "file").c_str(), {std::nullopt, c.maxLines, bound});
        if (c.tooLongLine == 0) {
            ASSERT_TRUE(read) << LinesReadReason(read.error(), 1033);
            EXPECT_EQ(*read, c.read);
            continue;
        }
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().kind, LinesReadFailure::LineTooLong);
        EXPECT_EQ(read.error().line, c.tooLongLine);
        EXPECT_EQ(read.error().maxLineBytes, bound(c.tooLongLine));
    }
}

TEST(BoundedLines, WithoutABoundOnEachLineALineOfAnyLengthIsRead) {
    test::TempDir dir;
    const std::string longLine(1 << 20, 'x');
    dir.write("file", "a\r\n" + longLine + "\r\nlast\r\nnot read");
    const auto read = ReadBoundedLines((dir / "file").c_str(), {std::nullopt, 3, {}});
    ASSERT_TRUE(read) << LinesReadReason(read.error(), 1033);
    EXPECT_EQ(*read, "a\r\n" + longLine + "\r\nlast\r\n");
}

// A file larger than its shape is refused by its size: a sparse gigabyte would take seconds to
// read and gigabytes to hold.
TEST(BoundedLines, AFileLargerThanItsShapeIsRefusedByItsSize) {
    test::TempDir dir;
    dir.write("huge", "");
    ASSERT_EQ(::truncate((dir / "huge").c_str(), 1LL << 30), 0);
    const auto read =
        ReadBoundedLines((dir / "huge").c_str(), {1000, 10, [](std::size_t) { return 99; }});
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().kind, LinesReadFailure::TooLarge);
    EXPECT_EQ(LinesReadReason(read.error(), 1033),
              "the file is too large: 1073741824 bytes, at most 1000 bytes");
    EXPECT_EQ(LinesReadReason(read.error(), 2052), "文件太大: 1073741824 字节, 最多 1000 字节");

    const auto missing = ReadBoundedLines((dir / "none").c_str(), {});
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().missing());
    EXPECT_EQ(LinesReadReason(missing.error(), 2052), "没有那个文件或目录");
}

} // namespace
} // namespace travik
