/*
 * Checks the table-driven CRC routines directly: against each check value over "123456789", on an
 * empty block, through table entries fixed at compile time, and against zlib's crc32 at many
 * lengths and splits. The Update functions take and return the register before any final
 * inversion. So callers pass the initial value, invert the CRC-32 result themselves and can carry
 * a running value from one block into the next. Crc16YModem takes no start value and begins from
 * 0.
 */
#include "core/terminal/crc.h"

#include <gtest/gtest.h>
#include <random>
#include <string_view>
#include <vector>
#include <zlib.h>

using namespace travik::terminal;

namespace {

// A view over the text's bytes without copying; the text must outlive the span, which holds for
// the literals used here.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

TEST(Crc, EachKindGivesItsCheckValue) {
    const auto check = bytesOf("123456789");
    EXPECT_EQ(Crc16IbmUpdate(check, 0xFFFF), 0x4B37);
    EXPECT_EQ(Crc16CcittUpdate(check, 0xFFFF), 0x6F91);
    EXPECT_EQ(Crc16YModem(check), 0x31C3);
    EXPECT_EQ(~Crc32Update(check, 0xFFFFFFFFu), 0xCBF43926u);
}

TEST(Crc, EmptyBlockGivesTheInitialValue) {
    EXPECT_EQ(Crc16IbmUpdate({}, 0xFFFF), 0xFFFF);
    EXPECT_EQ(Crc16CcittUpdate({}, 0xFFFF), 0xFFFF);
    EXPECT_EQ(Crc16YModem({}), 0);
    EXPECT_EQ(~Crc32Update({}, 0xFFFFFFFFu), 0u);
}

// In a reflected table, the entry for 0x80 takes seven shifts without feedback and one with it, so
// it equals the reflected polynomial. In the unreflected YModem table, entry 1 does the same.
TEST(Crc, TablesFollowTheirPolynomials) {
    static_assert(kCrc16IbmTable[1] == 0xC0C1);
    static_assert(kCrc16IbmTable[128] == 0xA001);
    static_assert(kCrc16CcittTable[128] == 0x8408);
    static_assert(kCrc16YModemTable[1] == 0x1021);
    static_assert(kCrc32Tables[0][128] == 0xEDB88320u);
    SUCCEED();
}

// The fixed seed gives the same data on every run. Start offsets 0 to 7 shift the block across
// eight byte positions, and lengths up to 80 cover every remainder.
TEST(Crc, Crc32MatchesZlibAtEveryLengthAndAlignmentAndWhenSplit) {
    std::mt19937 random(7);
    std::vector<std::uint8_t> data(300);
    for (auto& b : data)
        b = static_cast<std::uint8_t>(random());
    for (std::size_t offset = 0; offset < 8; ++offset)
        for (std::size_t length = 0; offset + length <= 80; ++length) {
            const auto block = std::span(data).subspan(offset, length);
            const uLong expected = crc32(0L, block.data(), uInt(block.size()));
            ASSERT_EQ(~Crc32Update(block, 0xFFFFFFFFu), expected) << offset << " " << length;
        }
    const auto whole = std::span<const std::uint8_t>(data);
    // Splits run every 13 bytes from 0 to 299, and split 0 leaves an empty first part. The
    // uninverted first result becomes the start value of the second call.
    for (std::size_t split = 0; split <= whole.size(); split += 13) {
        const std::uint32_t first = Crc32Update(whole.first(split), 0xFFFFFFFFu);
        EXPECT_EQ(~Crc32Update(whole.subspan(split), first),
                  crc32(0L, data.data(), uInt(data.size())));
    }
}

TEST(Crc, SixteenBitStepsContinueAcrossBlocks) {
    const auto check = bytesOf("123456789");
    EXPECT_EQ(Crc16IbmUpdate(check.subspan(4), Crc16IbmUpdate(check.first(4), 0xFFFF)), 0x4B37);
    EXPECT_EQ(Crc16CcittUpdate(check.subspan(5), Crc16CcittUpdate(check.first(5), 0xFFFF)), 0x6F91);
}
