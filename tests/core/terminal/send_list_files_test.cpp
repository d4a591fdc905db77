/*
 * Checks the text files behind the send list. Files are split into lines, and a file with a line
 * too long or with too many lines is refused. This copy's edits are merged with a file another
 * copy wrote, and lines are written back as CRLF text. Also covers padding to the list's rows, the
 * default tables and the removal of line breaks from notes.
 */
#include "core/terminal/send_list_files.h"

#include <gtest/gtest.h>
#include <optional>

using namespace travik::terminal;

namespace {

using Lines = std::vector<std::string>;

} // namespace

TEST(SendListFiles, AnyLineEndEndsALineAndTheLastEndMakesNoEmptyLine) {
    struct Case {
        std::string_view text;
        Lines lines;
    };
    // CR, LF and CRLF each end one line, so "\r\r\n" is two empty lines. A final line end adds no
    // empty line after it.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\r\r\n", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitFileLines(c.text).value(), c.lines) << c.text;
}

// Lines are counted in the units a row's edit counts: a character beyond the Basic Multilingual
// Plane takes two, whatever its bytes in UTF-8.
TEST(SendListFiles, AFileBeyondTheLinesOrTheLineLengthAListHoldsIsRefused) {
    using Kind = ListFileShapeError::Kind;
    auto repeat = [](std::string_view piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const std::string longest(kMaxListLineLength, 'x');
    struct Case {
        std::string name;
        std::string text;
        std::optional<ListFileShapeError> error;
    };
    // The error carries the 1-based number of the overlong line, 3 here. A line of three-byte
    // UTF-8 characters exactly at the limit passes, because only UTF-16 units are counted.
    const Case cases[] = {
        {"as many lines as a list file may have", repeat("a\r\n", kMaxListFileLines), {}},
        {"one more, empty", repeat("a\n", kMaxListFileLines) + "\n", {{Kind::TooManyLines}}},
        {"one more, without an end", repeat("\r", kMaxListFileLines) + "b", {{Kind::TooManyLines}}},
        {"the longest line", "a\r\n" + longest + "\r\n", {}},
        {"a line one longer", "a\r\nb\r\n" + longest + "x", {{Kind::LineTooLong, 3}}},
        {"the longest line in three-byte characters", repeat("中", kMaxListLineLength), {}},
        {"a line of two-unit characters one unit too long",
         repeat("\xF0\x9F\x98\x80", (kMaxListLineLength + 1) / 2),
         {{Kind::LineTooLong, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = SplitFileLines(c.text);
        ASSERT_EQ(lines.has_value(), !c.error);
        if (c.error) {
            EXPECT_EQ(lines.error(), *c.error);
        }
    }
}

// Two copies of the program write the same file: each write keeps the lines the other one
// changed since the writer last read or wrote it.
TEST(SendListFiles, AMergeTakesTheLinesChangedHereAndTheFileForEveryOtherLine) {
    // MergeChangedLines(onDisk, stored, current) works line by line. It takes current where it
    // differs from stored and onDisk everywhere else, with a missing line counting as empty. So
    // when both copies changed a line this copy wins, and lines the other copy dropped come back
    // empty.
    const Lines stored = {"00", "01", "02", "03"};
    struct Case {
        std::string name;
        Lines onDisk;
        Lines current;
        Lines merged;
    };
    const Case cases[] = {
        {"nobody else wrote", stored, {"00", "AA", "02", "03"}, {"00", "AA", "02", "03"}},
        {"the other copy changed another line",
         {"00", "01", "BB", "03"},
         {"00", "AA", "02", "03"},
         {"00", "AA", "BB", "03"}},
        {"both changed one line: this copy's write wins",
         {"00", "CC", "02", "03"},
         {"00", "AA", "02", "03"},
         {"00", "AA", "02", "03"}},
        {"the other copy emptied the last lines",
         {"00", "01"},
         {"AA", "01", "02", "03"},
         {"AA", "01", "", ""}},
        {"the other copy added lines",
         {"00", "01", "02", "03", "04"},
         stored,
         {"00", "01", "02", "03", "04"}},
        {"this copy added lines",
         stored,
         {"00", "01", "02", "03", "", "AA"},
         {"00", "01", "02", "03", "", "AA"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergeChangedLines(c.onDisk, stored, c.current), c.merged) << c.name;
}

TEST(SendListFiles, StoredTextEndsInOneCrLfAfterTheLastNonEmptyLine) {
    struct Case {
        Lines lines;
        std::string_view text;
    };
    // Trailing empty lines are dropped and each kept line ends in CRLF. When no line has text, as
    // with three empty ones, every line is written.
    const Case cases[] = {
        {{"a", "b"}, "a\r\nb\r\n"},
        {{"a", "", "b", "", ""}, "a\r\n\r\nb\r\n"},
        {{"", "x", ""}, "\r\nx\r\n"},
        {{"", "", ""}, "\r\n\r\n\r\n"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredFileText(c.lines), c.text) << c.text;
}

TEST(SendListFiles, ShortFilesArePaddedAndLongOnesKeepEveryLine) {
    Lines shorter = SplitFileLines("a\r\nb\r\n").value();
    // PadLines adds empty lines up to the count and never removes any. A count of zero or less
    // leaves the lines as they are.
    PadLines(shorter, 300);
    ASSERT_EQ(shorter.size(), 300u);
    EXPECT_EQ(shorter[1], "b");
    EXPECT_EQ(shorter[299], "");
    // Stored again, the padding goes away: the file is as it was.
    EXPECT_EQ(StoredFileText(shorter), "a\r\nb\r\n");

    Lines longer(310, "x");
    PadLines(longer, 300);
    EXPECT_EQ(longer.size(), 310u);
    Lines none;
    PadLines(none, -3);
    EXPECT_TRUE(none.empty());
}

TEST(SendListFiles, DefaultTables) {
    const Lines asc = DefaultAscTable();
    ASSERT_EQ(asc.size(), 300u);
    EXPECT_EQ(asc.front(), "Edit1");
    EXPECT_EQ(asc.back(), "Edit300");

    const Lines hex = DefaultHexTable();
    ASSERT_EQ(hex.size(), 300u);
    // Hex row k holds k - 1 as big-endian bytes, each pair followed by a blank. Row 257 is 256,
    // written 01 00, and row 300 is 299, written 01 2B.
    for (auto [row, text] : {std::pair{1, "00 "},
                             {11, "0A "},
                             {256, "FF "},
                             {257, "01 00 "},
                             {299, "01 2A "},
                             {300, "01 2B "}})
        EXPECT_EQ(hex[std::size_t(row - 1)], text) << row;

    EXPECT_EQ(StoredFileText(DefaultNotes(2)), "String1 Note\r\nString2 Note\r\n");
    EXPECT_TRUE(DefaultNotes(0).empty());
}

TEST(SendListFiles, ANoteKeepsNoLineBreakAndABlankNoteEditsAsEmpty) {
    // NoteWithoutBreaks drops every CR and LF. EditedNote turns kEmptyNote and a note of only
    // blanks into an empty edit, and keeps any other note as it is, blanks included.
    EXPECT_EQ(NoteWithoutBreaks("first\r\nsecond\nthird\r"), "firstsecondthird");
    EXPECT_EQ(NoteWithoutBreaks("\r\n"), "");
    EXPECT_EQ(NoteWithoutBreaks("电源 on"), "电源 on");
    EXPECT_EQ(EditedNote(kEmptyNote), "");
    EXPECT_EQ(EditedNote("   "), "");
    EXPECT_EQ(EditedNote(" power "), " power ");
}
