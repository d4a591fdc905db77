/*
 * Checks PadToWidth and AnsiLength, which measure a UTF-8 text in columns through a width function
 * given per character. It also checks Utf8Reader, which walks a UTF-8 text one code point at a
 * time together with the bytes that code point came from.
 */
#include "core/common/ansi_text.h"
#include "core/common/utf8.h"

#include <gtest/gtest.h>
#include <vector>

namespace travik {
namespace {

// Chinese characters are two bytes wide in GBK, everything here else one.
int gbkWidth(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

TEST(PadToWidth, PadsOrCutsToExactlyTheWidth) {
    EXPECT_EQ(PadToWidth("COM5", 15, SingleByteWidth), "COM5           ");
    EXPECT_EQ(PadToWidth("", 3, SingleByteWidth), "   ");
    EXPECT_EQ(PadToWidth("1234567890123456", 15, SingleByteWidth), "123456789012345");
    EXPECT_EQ(PadToWidth("abc", 0, SingleByteWidth), "");
}

// Under GBK a Chinese character fills two columns; under windows-1252 it becomes one '?'.
TEST(PadToWidth, CountsTheBytesOfTheCodePage) {
    EXPECT_EQ(PadToWidth("波特率", 15, gbkWidth), "波特率         ");
    EXPECT_EQ(PadToWidth("波特率", 15, SingleByteWidth), "波特率            ");
    // Under GBK, a is 1 column and 波 and 特 bring it to 5; 率 would reach 7, so the text is cut
    // before it and one space fills the sixth column.
    EXPECT_EQ(PadToWidth("a波特率", 6, gbkWidth), "a波特 ");
    EXPECT_EQ(PadToWidth("ab波特率", 6, gbkWidth), "ab波特");
    // Two parentheses and six characters of two columns give 14; at one column each they give 8.
    EXPECT_EQ(AnsiLength("(标准端口类型)", gbkWidth), 14u);
    EXPECT_EQ(AnsiLength("(标准端口类型)", SingleByteWidth), 8u);
}

TEST(PadToWidth, MalformedUtf8KeepsEveryByte) {
    // The three bytes count one column each and are kept as they are, so two spaces bring them to
    // 5.
    EXPECT_EQ(PadToWidth("\xFF\xE6\xB3", 5, SingleByteWidth), "\xFF\xE6\xB3  ");
    EXPECT_EQ(AnsiLength("\xE6\xA0", SingleByteWidth), 2u) << "a cut-off sequence: a byte each";
}

TEST(Utf8Reader, EveryByteComesOutOnceAndBrokenSequencesAsReplacements) {
    struct Case {
        std::string_view text;
        std::vector<char32_t> codePoints;
    };
    // A sequence that is cut off, overlong or a surrogate gives one U+FFFD for each byte it spans.
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', U'\u00E9'}},
        {"\xE6\xB3\xA2", {U'\u6CE2'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xE6\xA0", {0xFFFD, 0xFFFD}},             // cut off
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},             // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
        {"\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        std::size_t bytes = 0;
        Utf8Reader reader(c.text);
        while (auto ch = reader.next()) {
            got.push_back(ch->codePoint);
            bytes += ch->bytes.size();
        }
        EXPECT_EQ(got, c.codePoints) << c.text;
        EXPECT_EQ(bytes, c.text.size());
    }
}

} // namespace
} // namespace travik
