/*
 * Round-trip tests that write a snapshot with WriteConfigText and read the text back with
 * ReadConfigText. They check that values survive in both languages, that each value fills at most
 * its 15 columns, and what becomes of empty, overlong and multi-line values.
 */
#include "config_text.h"
#include "core/common/text_lines.h"
#include "core/settings/config_reader.h"
#include "core/settings/config_writer.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

using test::everySettingChanged;

// Both languages must give back every value and mark all kConfigLineCount lines present. gbkWidth
// counts non-ASCII characters as two columns.
TEST(ConfigRoundTrip, EverySettingComesBackInBothLanguages) {
    const SettingsSnapshot written = everySettingChanged();
    for (int language : {2052, 1033}) {
        const auto read =
            ReadConfigText(WriteConfigText(written, language, test::gbkWidth), FormDefaults());
        ASSERT_TRUE(read) << language;
        EXPECT_EQ(read->Values, written) << language;
        EXPECT_EQ(read->LineCount, kConfigLineCount);
        for (int line = 1; line <= kConfigLineCount; ++line)
            EXPECT_TRUE(read->present(line)) << line;
    }
}

TEST(ConfigRoundTrip, FifteenColumnValueTouchesItsComment) {
    const std::string text = WriteConfigText(everySettingChanged(), 1033, SingleByteWidth);
    EXPECT_EQ(SplitLines(text)[9], "123456789012345;Custom Rate");
}

// A 19-character value is written as its first 15 characters, and the read gives back exactly
// those.
TEST(ConfigRoundTrip, LongerValuesAreCutToFifteen) {
    SettingsSnapshot s;
    s.CustomBaudRate = "1234567890123456789";
    const auto read = ReadConfigText(WriteConfigText(s, 1033, SingleByteWidth), FormDefaults());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Values.CustomBaudRate, "123456789012345");
}

// An empty value is written as blanks; reading it keeps whatever was there before, and the
// lines after it still apply.
TEST(ConfigRoundTrip, EmptyValuesKeepTheEarlierSettings) {
    SettingsSnapshot written = everySettingChanged();
    written.FirstInstancePort.clear();
    written.CustomBaudRate.clear();
    written.ListInterval.clear();
    written.MainStringAsc.clear();
    written.MainStringHex.clear();
    SettingsSnapshot earlier;
    earlier.FirstInstancePort = "COM9";
    earlier.CustomBaudRate = "250000";
    earlier.ListInterval = "150";
    earlier.MainStringAsc = "kept";
    earlier.MainStringHex = "AA ";
    const auto read = ReadConfigText(WriteConfigText(written, 2052, test::gbkWidth), earlier);
    ASSERT_TRUE(read);
    for (int line : {1, 10, 22, 25, 26})
        EXPECT_FALSE(read->present(line)) << line;
    SettingsSnapshot expected = written;
    expected.FirstInstancePort = "COM9";
    expected.CustomBaudRate = "250000";
    expected.ListInterval = "150";
    expected.MainStringAsc = "kept";
    expected.MainStringHex = "AA ";
    EXPECT_EQ(read->Values, expected);
}

// CR and LF inside a value are dropped on writing, so the file keeps kConfigLineCount lines and
// the pieces join: "1\r\n0" reads back as "10".
TEST(ConfigRoundTrip, LineBreaksInsideValuesAreLeftOut) {
    SettingsSnapshot s;
    s.MainPeriod = "1\r\n0";
    s.MainStringAsc = "line one\r\nline two\r";
    s.MainStringHex = "\n01 02";
    const std::string text = WriteConfigText(s, 1033, SingleByteWidth);
    EXPECT_EQ(SplitLines(text).size(), static_cast<std::size_t>(kConfigLineCount));
    const auto read = ReadConfigText(text, FormDefaults());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Values.MainPeriod, "10");
    EXPECT_EQ(read->Values.MainStringAsc, "line oneline two");
    EXPECT_EQ(read->Values.MainStringHex, "01 02");
}

} // namespace
} // namespace travik::settings
