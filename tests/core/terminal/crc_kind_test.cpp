/*
 * Checks the CRC kinds the terminal offers. It covers how numeric type codes and list item
 * positions map onto kinds, and that computeCrc gives each kind's check value for "123456789". It
 * also checks how many bytes each CRC takes on the wire and in which order for each sender, what
 * appendCrc adds to a frame, and how the last CRC becomes text. A choice made from code 1 or an
 * out-of-range code sends Ibm16 but names no kind and keeps its code.
 */
#include "core/terminal/crc_kind.h"

#include <gtest/gtest.h>
#include <string_view>
#include <utility>
#include <vector>

using namespace travik::terminal;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes crcWireBytes yields into a vector, so whole byte sequences can be compared with
// EXPECT_EQ.
Bytes wire(CrcKind kind, std::uint32_t value, CrcSender sender) {
    const auto w = crcWireBytes({kind, value}, sender);
    return {w.view().begin(), w.view().end()};
}

} // namespace

// List items 0 to 3 stand for codes 0, 2, 3 and 4. So code 1 and out-of-range codes fall back to
// item 0, and item -1 falls back to code 0.
TEST(CrcKind, TypeCodesNameTheKindsAndEveryOtherCodeIsIbm) {
    EXPECT_EQ(crcKindOfCode(0), CrcKind::Ibm16);
    EXPECT_EQ(crcKindOfCode(1), CrcKind::Ibm16);
    EXPECT_EQ(crcKindOfCode(2), CrcKind::Ccitt16);
    EXPECT_EQ(crcKindOfCode(3), CrcKind::YModem16);
    EXPECT_EQ(crcKindOfCode(4), CrcKind::Ieee32);
    EXPECT_EQ(crcKindOfCode(-7), CrcKind::Ibm16);
    EXPECT_EQ(crcKindLabel(CrcKind::Ieee32), "CRC32 IEEE-802.3");
    const int codes[] = {0, 2, 3, 4};
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(crcCodeOf(crcKindOfItem(item)), codes[item]);
        EXPECT_EQ(itemOfCrcKind(crcKindOfCode(codes[item])), item);
        EXPECT_EQ(crcCodeOf(crcKindOfCode(codes[item])), codes[item]);
    }
    EXPECT_EQ(crcCodeOf(crcKindOfItem(-1)), 0);
    for (int other : {1, 7, -2})
        EXPECT_EQ(itemOfCrcKind(crcKindOfCode(other)), 0) << other;
}

// A choice keeps the code it was made from, so code 7 is reported back as 7 even though Ibm16 is
// used for sending. named() is empty for such codes, while a choice made from YModem16 reports
// that kind and its code 3.
TEST(CrcKind, AChosenCodeThatNamesNoKindSendsIbmNamesNothingAndIsKept) {
    for (int other : {1, 7, -2}) {
        const CrcChoice choice = CrcChoice::ofCode(other);
        EXPECT_EQ(choice.kind(), CrcKind::Ibm16) << other;
        EXPECT_EQ(choice.named(), std::nullopt) << other;
        EXPECT_EQ(choice.code(), other);
    }
    const CrcChoice chosen(CrcKind::YModem16);
    EXPECT_EQ(chosen.code(), 3);
    EXPECT_EQ(chosen.named(), CrcKind::YModem16);
}

TEST(CrcKind, EachKindGivesItsCheckValue) {
    const std::string_view nine = "123456789";
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(nine.data()),
                                             nine.size());
    const std::pair<CrcKind, std::uint32_t> checks[] = {{CrcKind::Ibm16, 0x4B37},
                                                        {CrcKind::Ccitt16, 0x6F91},
                                                        {CrcKind::YModem16, 0x31C3},
                                                        {CrcKind::Ieee32, 0xCBF43926}};
    for (const auto& [kind, check] : checks)
        EXPECT_EQ(computeCrc(kind, data).value, check) << crcKindLabel(kind);
}

// For 0x1234, {0x34, 0x12} is low byte first. Ibm16 and Ccitt16 go low byte first from every
// sender tried. YModem16 goes high byte first from single send and in YModem blocks, but low byte
// first from list send and raw file send. Ieee32 goes high byte first from all three senders
// tried.
TEST(CrcKind, ByteOrderOnTheWireDependsOnTheSender) {
    struct Case {
        CrcKind kind;
        CrcSender sender;
        Bytes expected;
    };
    const Case cases[] = {
        {CrcKind::Ibm16, CrcSender::SingleSend, {0x34, 0x12}},
        {CrcKind::Ccitt16, CrcSender::SingleSend, {0x34, 0x12}},
        {CrcKind::YModem16, CrcSender::SingleSend, {0x12, 0x34}},
        {CrcKind::Ibm16, CrcSender::ListSend, {0x34, 0x12}},
        {CrcKind::Ccitt16, CrcSender::ListSend, {0x34, 0x12}},
        {CrcKind::YModem16, CrcSender::ListSend, {0x34, 0x12}},
        {CrcKind::YModem16, CrcSender::RawFileSend, {0x34, 0x12}},
        {CrcKind::Ccitt16, CrcSender::RawFileSend, {0x34, 0x12}},
        {CrcKind::YModem16, CrcSender::YModemBlock, {0x12, 0x34}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wire(c.kind, 0x1234, c.sender), c.expected)
            << int(c.kind) << " " << int(c.sender);
    for (CrcSender sender : {CrcSender::SingleSend, CrcSender::ListSend, CrcSender::RawFileSend})
        EXPECT_EQ(wire(CrcKind::Ieee32, 0x0A0B0C0D, sender), (Bytes{0x0A, 0x0B, 0x0C, 0x0D}));
}

// The Ibm16 CRC of 01 02 is 0xE181, appended low byte first as 81 E1 after the data. The Ieee32
// CRC adds four bytes high byte first, checked by rebuilding the value from frame[2] to frame[5].
TEST(CrcKind, AppendCrcAddsTheCrcOfTheDataAndReportsIt) {
    const Bytes data = {0x01, 0x02};
    Bytes frame = data;
    const CrcValue crc = appendCrc(frame, data, CrcKind::Ibm16, CrcSender::SingleSend);
    EXPECT_EQ(frame, (Bytes{0x01, 0x02, 0x81, 0xE1}));
    EXPECT_EQ(crc.value, 0xE181u);

    frame = data;
    appendCrc(frame, data, CrcKind::Ieee32, CrcSender::SingleSend);
    EXPECT_EQ(frame.size(), 6u);
    EXPECT_EQ(computeCrc(CrcKind::Ieee32, data).value,
              std::uint32_t(frame[2]) << 24 | frame[3] << 16 | frame[4] << 8 | frame[5]);
}

// The label comes from the kind asked for, and the value from the last CRC recorded of the same
// width. After Ibm16 and then Ieee32 are recorded, every 16-bit kind still shows 4B37. Values are
// padded with zeros to four hex digits for 16-bit kinds and eight for Ieee32. The text is empty
// when the first argument is true or no kind is named, as with code 1.
TEST(CrcKind, LastCrcTextShowsTheChosenKindWithFixedDigits) {
    LastCrc last;
    last.record({CrcKind::Ibm16, 0x4B37});
    last.record({CrcKind::Ieee32, 0x0000ABCD});
    EXPECT_EQ(lastCrcText(false, CrcKind::Ibm16, last), "CRC16-IBM: 4B37");
    EXPECT_EQ(lastCrcText(false, CrcKind::Ccitt16, last), "CRC16-CCITT: 4B37");
    EXPECT_EQ(lastCrcText(false, CrcKind::YModem16, last), "CRC16-YModem: 4B37");
    EXPECT_EQ(lastCrcText(false, CrcKind::Ieee32, last), "CRC32 IEEE-802.3: 0000ABCD");
    last.record({CrcKind::Ccitt16, 0x00F1});
    EXPECT_EQ(lastCrcText(false, CrcKind::Ccitt16, last), "CRC16-CCITT: 00F1");
    EXPECT_EQ(lastCrcText(false, CrcChoice::ofCode(1).named(), last), std::nullopt);
    EXPECT_EQ(lastCrcText(true, CrcKind::Ibm16, last), std::nullopt);
    EXPECT_EQ(lastCrcText(false, std::nullopt, last), std::nullopt);
}
