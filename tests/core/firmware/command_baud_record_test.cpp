/*
 * Checks the command baud record: each menu rate becomes a 12-character text such as
 * "115200___bps", stored as 16 Base64 characters, and read back as the rate's digits or 115200
 * when the record holds no valid rate. The Base64 helpers are checked on their own, encoding with
 * standard padding and decoding while skipping blanks, line breaks and high bytes.
 * CommandBaudCaptions builds the five menu captions with a mark on the rate in force.
 */
#include "core/firmware/command_baud_record.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;

// Decodes Base64 and shows the bytes as a string, so results read as text in failures.
std::string decodeToText(std::string_view text) {
    const std::vector<std::uint8_t> bytes = Base64Decode(text);
    return std::string(bytes.begin(), bytes.end());
}

// 12 bytes make exactly four 3-byte groups, hence 16 characters and no "=" padding. The rate is
// padded with "_" to nine characters before "bps".
TEST(CommandBaudRecord, EachMenuRateHasItsTwelveCharacterTextAndSixteenRecordCharacters) {
    const std::pair<int, std::string> rates[] = {
        {115200, "115200___bps"}, {230400, "230400___bps"},  {460800, "460800___bps"},
        {921600, "921600___bps"}, {1000000, "1000000__bps"},
    };
    for (const auto& [rate, text] : rates) {
        SCOPED_TRACE(rate);
        EXPECT_EQ(CommandBaudRateText(rate), text);
        const std::string record = EncodeCommandBaudRate(rate);
        EXPECT_EQ(record.size(), kCommandBaudRecordLength);
        EXPECT_EQ(decodeToText(record), text);
        EXPECT_EQ(DecodeCommandBaudRate(record), std::to_string(rate));
    }
    // Pins the exact characters for the default rate, which the decode cases below reuse as a
    // literal.
    EXPECT_EQ(EncodeCommandBaudRate(115200), "MTE1MjAwX19fYnBz");
}

TEST(CommandBaudRecord, Base64EncodesLikeTheStandardAndDecodesForgivingly) {
    const auto bytes = [](std::string_view s) {
        return std::vector<std::uint8_t>(s.begin(), s.end());
    };
    EXPECT_EQ(Base64Encode(bytes("")), "");
    EXPECT_EQ(Base64Encode(bytes("f")), "Zg==");
    EXPECT_EQ(Base64Encode(bytes("fo")), "Zm8=");
    EXPECT_EQ(Base64Encode(bytes("foo")), "Zm9v");
    EXPECT_EQ(Base64Encode(bytes("\xFF\xFE\xFD")), "//79");

    const std::pair<std::string, std::string> decoded[] = {
        {"", ""},
        {"Zm9v", "foo"},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        // Blanks, line breaks and bytes above 0x7F are dropped before grouping.
        {"Zm 9\r\nv\xC3\xA9", "foo"},
        // A last group of two characters is completed with "A" and yields three bytes.
        {"Zm9vYm", std::string("foob`\0", 6)},
    };
    for (const auto& [text, expected] : decoded)
        EXPECT_EQ(decodeToText(text), expected) << text;
}

// A rate counts when the decoded text has at least 12 bytes and holds six digits then "_" or seven
// digits then "_" at the start. Five digits, a letter among the digits, eight digits, a short text
// and an empty record all give 115200; any other six digits such as 250000 are returned as they
// are.
TEST(CommandBaudRecord, ARecordThatHoldsNoSixOrSevenDigitRateGives115200) {
    const auto record = [](std::string_view text) {
        return Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const std::pair<std::string, std::string> cases[] = {
        {record("1000000__bps"), "1000000"},
        {"MTE1MjAwX19fYnBz", "115200"},
        {record("57600____bps"), "115200"}, // five digits: "_" at neither place
        {record("11520a___bps"), "115200"}, // a letter among six
        {record("123456a__bps"), "115200"}, // a letter among seven
        {record("12345678_bps"), "115200"}, // eight digits
        {record("250000___bps"), "250000"}, // any six digits
        {record("250000___"), "115200"},    // fewer than 12 bytes
        {"", "115200"},
        // Blanks and high bytes among the characters are skipped; what is left still counts.
        {"MTE1 MjAw\nX19f\xFFYnBz", "115200"},
        {"OTIx NjAw X19f Yn", "921600"}, // the last group completes with "A"
    };
    for (const auto& [text, rate] : cases)
        EXPECT_EQ(DecodeCommandBaudRate(text), rate) << text;
}

// A rate outside the five menu rates, or an empty one, gives no captions at all, not five unmarked
// ones.
TEST(CommandBaudRecord, TheMenuMarksTheRateInForceOrKeepsItsDesignedCaptions) {
    const auto captions = CommandBaudCaptions("1000000");
    ASSERT_TRUE(captions);
    EXPECT_EQ(*captions, (std::array<std::string, 5>{
                             "[ ] Command BaudRate (115200 bit/s)",
                             "[ ] Command BaudRate (230400 bit/s)",
                             "[ ] Command BaudRate (460800 bit/s)",
                             "[ ] Command BaudRate (921600 bit/s)",
                             "[v] Command BaudRate (1000000 bit/s)",
                         }));
    EXPECT_EQ(CommandBaudCaptions("460800")->at(2), "[v] Command BaudRate (460800 bit/s)");
    EXPECT_FALSE(CommandBaudCaptions("250000"));
    EXPECT_FALSE(CommandBaudCaptions(""));
}

} // namespace
