/*
 * Checks buildSingleSendFrame. Text is sent as its bytes or parsed as hex, then an optional CRC
 * and an optional CRLF follow. The frame also carries whether a break goes first and which CRC it
 * used.
 */
#include "core/terminal/single_send.h"

#include <gtest/gtest.h>

using namespace travik::terminal;

namespace {

using Bytes = std::vector<std::uint8_t>;

} // namespace

TEST(SingleSend, FrameTable) {
    struct Case {
        std::string_view text;
        SingleSendOptions options;
        Bytes expected;
    };
    // CRCs of 01 02: IBM E181, CCITT CA72, YModem 1373, CRC32 B6CC4292; YModem of AB: 567B.
    const Case cases[] = {
        {"AB", {.hex = false, .appendCrLf = true}, {0x41, 0x42, 0x0D, 0x0A}},
        {"AB", {}, {0x41, 0x42}},
        {"01 02", {.hex = true}, {0x01, 0x02}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = CrcKind::Ibm16},
         {0x01, 0x02, 0x81, 0xE1}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = crcKindOfCode(1)},
         {0x01, 0x02, 0x81, 0xE1}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = CrcKind::Ccitt16},
         {0x01, 0x02, 0x72, 0xCA}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = CrcKind::YModem16},
         {0x01, 0x02, 0x13, 0x73}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = CrcKind::Ieee32},
         {0x01, 0x02, 0xB6, 0xCC, 0x42, 0x92}},
        {"01 02",
         {.hex = true, .appendCrc = true, .crcKind = CrcKind::Ibm16, .appendCrLf = true},
         {0x01, 0x02, 0x81, 0xE1, 0x0D, 0x0A}},
        {"AB",
         {.appendCrc = true, .crcKind = CrcKind::YModem16, .appendCrLf = true, .breakHeader = true},
         {0x41, 0x42, 0x56, 0x7B, 0x0D, 0x0A}},
    };
    // IBM and CCITT CRCs go low byte first, so E181 is sent as 81 E1. YModem goes high byte first:
    // 1373 as 13 73, and 567B over "AB" as 56 7B. The 32-bit CRC goes B6 CC 42 92, and code 1
    // builds the same frame as Ibm16.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " crc " + std::to_string(int(c.options.crcKind)));
        const auto frame = buildSingleSendFrame(c.text, c.options);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->bytes, c.expected);
        EXPECT_EQ(frame->breakFirst, c.options.breakHeader);
        EXPECT_EQ(frame->crc.has_value(), c.options.appendCrc);
    }
}

TEST(SingleSend, EmptyTextSendsNothingAtAll) {
    // Empty text gives an empty frame with no break and no CRC, even though every option asks for
    // them.
    const auto frame = buildSingleSendFrame(
        "",
        {.appendCrc = true, .crcKind = CrcKind::Ieee32, .appendCrLf = true, .breakHeader = true});
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->bytes.empty());
    EXPECT_FALSE(frame->breakFirst);
    EXPECT_FALSE(frame->crc.has_value());
}

TEST(SingleSend, HexThatDoesNotParseGivesNoFrame) {
    const SingleSendOptions options{
        .hex = true, .appendCrc = true, .appendCrLf = true, .breakHeader = true};
    // Hex that fails to parse gives its error: BadDigit for the x in "0x12" and TooShort for a
    // single character.
    const auto bad = buildSingleSendFrame("0x12", options);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error(), HexTextError::BadDigit);
    const auto short_ = buildSingleSendFrame("1", options);
    ASSERT_FALSE(short_.has_value());
    EXPECT_EQ(short_.error(), HexTextError::TooShort);
}
