/*
 * Tests for reading settings-file text: how a value is cut from its line, which texts count as a
 * settings file, and how each line's value is parsed and merged into an earlier snapshot. Files
 * come from configText, so the first 26 lines hold the settings and the two main strings and later
 * lines hold row types. ReadConfigText gives nothing for a refused text, and otherwise a
 * ConfigRead whose present(line) says whether that line's value was taken.
 */
#include "config_text.h"
#include "core/settings/config_lines.h"
#include "core/settings/config_reader.h"
#include "core/settings/value_rules.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

using test::configText;

// A whole file with one setting line filled in; the file's reading must succeed.
ConfigRead readWithLine(int line, const std::string& content,
                        const SettingsSnapshot& earlier = FormDefaults()) {
    // Empty slots in head become blank values, which the reader skips, so every setting but the
    // one under test keeps its earlier value.
    std::vector<std::string> head(26);
    head[static_cast<std::size_t>(line - 1)] = content;
    auto read = ReadConfigText(configText(head, 326), earlier);
    // The failure is non-fatal: a default ConfigRead is returned so the caller's checks still run.
    if (!read) {
        ADD_FAILURE() << "a whole file was not read";
        return {};
    }
    return *read;
}

// The value is the text before the first blank or semicolon. A 15-character value touching the
// semicolon comes back whole, and a line of only blanks gives an empty value.
TEST(ValueCut, ValueEndsAtTheFirstBlankOrSemicolon) {
    EXPECT_EQ(ValueCut("COM5           ;Port"), "COM5");
    EXPECT_EQ(ValueCut("123456789012345;Custom Rate"), "123456789012345");
    EXPECT_EQ(ValueCut("               ;Custom Rate"), "");
    EXPECT_EQ(ValueCut("COM5"), "COM5");
    EXPECT_EQ(ValueCut(""), "");
}

// 302 lines is the fewest accepted; fewer, including an empty text, read as no file.
TEST(ConfigReader, FilesOf301LinesOrFewerAreTakenAsMissing) {
    EXPECT_FALSE(ReadConfigText("", FormDefaults()));
    EXPECT_FALSE(ReadConfigText(configText({"COM5"}, 1), FormDefaults()));
    EXPECT_FALSE(ReadConfigText(configText({"COM5"}, 301), FormDefaults()));
    EXPECT_TRUE(ReadConfigText(configText({"COM5"}, 302), FormDefaults()));
}

// A file is ours by the comment column of every line but the main strings; a file of another
// kind with enough lines is read as no file at all.
TEST(ConfigReader, OnlyFilesLaidOutByTheWriterAreRead) {
    // More blanks before the comment are accepted, and so is the Chinese value followed by 11
    // blanks, though it is 17 bytes long. Sixteen ASCII characters before the semicolon are
    // refused, as is a line without its comment.
    const std::string ours = configText({"COM5"}, 326);
    std::string utf16;
    // Each byte is followed by a zero byte, as in UTF-16LE of ASCII text without a byte-order
    // mark; such a text is refused.
    for (const char c : ours)
        utf16 += std::string{c, '\0'};
    std::string zzz;
    for (int line = 0; line < 302; ++line)
        zzz += "zzz\r\n";
    const std::string chineseValue = "\xe4\xb8\xad\xe6\x96\x87";
    const struct {
        const char* what;
        std::string text;
        bool read;
    } cases[] = {
        {"as written", ours, true},
        {"a hand-edited line with more blanks", configText({"COM5                ;Port"}, 326),
         true},
        {"a value of 15 characters", configText({"123456789012345;Port"}, 326), true},
        {"a value of 16 characters", configText({"1234567890123456;Port"}, 326), false},
        {"a value in Chinese", configText({chineseValue + "           ;Port"}, 326), true},
        {"a line without its comment", "COM5" + ours.substr(ours.find("\r\n")), false},
        {"302 lines of zzz", zzz, false},
        {"a UTF-16 copy without a byte-order mark", utf16, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadConfigText(c.text, FormDefaults()).has_value(), c.read) << c.what;
}

// Rows beyond the file's end keep their types; lines after 326 are not ours.
TEST(ConfigReader, ShortAndLongFilesReadTheRowsTheyHave) {
    // Earlier row types are 1, so rows the file does not reach can be told apart from rows read as
    // 0.
    SettingsSnapshot earlier;
    earlier.RowTypes.fill(1);
    for (int count : {302, 325, 326, 330}) {
        std::vector<std::string> head(26);
        head[0] = "COM5";
        const auto read = ReadConfigText(configText(head, count), earlier);
        ASSERT_TRUE(read) << count;
        EXPECT_EQ(read->LineCount, count);
        EXPECT_EQ(read->Values.FirstInstancePort, "COM5");
        // Row lines follow the 26 head lines, so 302 lines give 276 rows. Counts beyond
        // kConfigLineCount add no rows, though LineCount still reports the full count.
        const int rowsInFile = std::min(count, kConfigLineCount) - 26;
        for (int i = 0; i < kRowTypeLineCount; ++i)
            ASSERT_EQ(read->Values.RowTypes[static_cast<std::size_t>(i)], i < rowsInFile ? 0 : 1)
                << count << " row " << i;
        EXPECT_EQ(read->present(326), count >= 326);
    }
}

// A file ended by lone CRs must read to the same snapshot as its CRLF twin, main strings included.
TEST(ConfigReader, CarriageReturnOnlyLinesReadLikeCrLf) {
    std::vector<std::string> head(26);
    head[0] = "COM7           ;Port";
    head[2] = "57600          ;BaudRate";
    head[24] = "main string";
    const auto cr = ReadConfigText(configText(head, 326, "\r"), FormDefaults());
    const auto crlf = ReadConfigText(configText(head, 326), FormDefaults());
    ASSERT_TRUE(cr);
    ASSERT_TRUE(crlf);
    EXPECT_EQ(cr->Values, crlf->Values);
    EXPECT_EQ(cr->Values.CurrentBaudText, "57600");
    EXPECT_EQ(cr->Values.MainStringAsc, "main string");
}

// A line that holds no number where one belongs is skipped; the rest of the file applies.
TEST(ConfigReader, GarbageInRowCountAndListIntervalLines) {
    std::vector<std::string> head(26);
    head[16] = "lots           ;Apend Area Strings Max Limit";
    head[17] = "1              ;list CR LF";
    head[21] = "fast           ;The Area All Strings Send Timer Setup";
    head[22] = "25             ;Main Area String Send Timer Setup";
    SettingsSnapshot earlier;
    earlier.RowCount = 40;
    const auto read = ReadConfigText(configText(head, 326), earlier);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->present(17));
    EXPECT_EQ(read->Values.RowCount, 40);
    EXPECT_TRUE(read->Values.ListCrLf);
    // The interval edit takes any text; the start turns one that is no number into 100 ms.
    EXPECT_TRUE(read->present(22));
    EXPECT_EQ(read->Values.ListInterval, "fast");
    EXPECT_EQ(read->Values.MainPeriod, "25");
}

// Only a value that parses to exactly 1 checks a box, and a leading + is allowed; 0, 2 and -1
// clear it. Each earlier value is the opposite, so the read must change it.
TEST(ConfigReader, NumbersAreWholeDecimalsAndBoxesAreCheckedOnlyByOne) {
    const std::pair<std::string, bool> boxes[] = {
        {"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"+1", true}};
    for (const auto& [value, checked] : boxes) {
        SettingsSnapshot earlier;
        earlier.HexView = !checked;
        EXPECT_EQ(readWithLine(9, value + "              ;1: HEX 0: ASC", earlier).Values.HexView,
                  checked)
            << value;
    }
    for (const std::string bad : {"1x", "0x10", "99999999999", "+-1", "-", "１"}) {
        SettingsSnapshot earlier;
        earlier.CrcType = 3;
        const ConfigRead read = readWithLine(8, bad + " ;crc", earlier);
        EXPECT_FALSE(read.present(8)) << bad;
        EXPECT_EQ(read.Values.CrcType, 3) << bad;
    }
}

// Counts 1 to 300 are kept, while 0 and anything above 300 become 256, and a negative count passes
// through. Reading applies the same rule as NormaliseRowCount.
TEST(ConfigReader, RowCountTable) {
    const std::pair<int, int> cases[] = {{0, 256}, {301, 256}, {300, 300},  {1, 1},
                                         {32, 32}, {256, 256}, {9999, 256}, {-5, -5}};
    for (const auto& [stored, rows] : cases) {
        EXPECT_EQ(NormaliseRowCount(stored), rows) << stored;
        EXPECT_EQ(readWithLine(17, std::to_string(stored) + " ;rows").Values.RowCount, rows)
            << stored;
    }
}

// CRC codes are taken without a range check, negatives included.
TEST(ConfigReader, CrcTypeIsKeptAsItStands) {
    for (int code : {0, 1, 2, 3, 4, 7, -2})
        EXPECT_EQ(readWithLine(8, std::to_string(code) + " ;crc").Values.CrcType, code);
}

TEST(ConfigReader, RowTypesOutsideZeroToTwoReadAsText) {
    std::vector<std::string> head(26);
    head.push_back("1 ;r1");
    head.push_back("2 ;r2");
    head.push_back("5 ;r3");
    head.push_back("-1 ;r4");
    head.push_back("x ;r5");
    SettingsSnapshot earlier;
    earlier.RowTypes.fill(2);
    const auto read = ReadConfigText(configText(head, 326), earlier);
    ASSERT_TRUE(read);
    const auto& t = read->Values.RowTypes;
    EXPECT_EQ((std::vector<int>{t[0], t[1], t[2], t[3], t[4], t[5]}),
              (std::vector<int>{1, 2, 0, 0, 2, 0}));
    EXPECT_FALSE(read->present(31));
}

// With MainIsHex set and no HEX string there is nothing to show, hence nullopt; once a HEX string
// exists, it is shown.
TEST(ConfigReader, MainEditShowsTheStringOfTheChosenKindWhenThereIsOne) {
    SettingsSnapshot s;
    s.MainStringAsc = "abc";
    EXPECT_EQ(MainEditText(s), "abc");
    s.MainIsHex = true;
    EXPECT_EQ(MainEditText(s), std::nullopt);
    s.MainStringHex = "41 ";
    EXPECT_EQ(MainEditText(s), "41 ");
}

// Each setting line carries its own value and no other: copied one by one, the 24 lines bring
// every setting over, and the main strings and row types, which are no setting lines, stay.
TEST(ConfigReader, CopyingASettingLineCarriesThatLineOnly) {
    // Each of the 24 lines must change the target, which relies on everySettingChanged differing
    // from the form defaults on every setting line.
    const SettingsSnapshot from = test::everySettingChanged();
    SettingsSnapshot to = FormDefaults();
    for (int line = 1; line <= kSettingLineCount; ++line) {
        const SettingsSnapshot before = to;
        CopySettingLine(line, from, to);
        EXPECT_NE(to, before) << "line " << line;
    }
    // After all copies, the target equals the source except for the main strings and row types.
    // These come from no setting line, so they stay at the form defaults.
    SettingsSnapshot expected = from;
    expected.MainStringAsc = FormDefaults().MainStringAsc;
    expected.MainStringHex = FormDefaults().MainStringHex;
    expected.RowTypes = FormDefaults().RowTypes;
    EXPECT_EQ(to, expected);
}

} // namespace
} // namespace travik::settings
