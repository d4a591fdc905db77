/*
 * Checks HexPairsToBytes, which turns text of hex digit pairs into bytes or returns the offset of
 * the first bad character. Also checks HexDigitValue at compile time.
 */
#include "core/firmware/hex_text.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using travik::firmware::HexDigitValue;
using travik::firmware::HexPairsToBytes;

TEST(HexText, PairsBecomeBytesHighDigitFirst) {
    const auto bytes = HexPairsToBytes("1A2b00fF");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x1A, 0x2B, 0x00, 0xFF}));
    ASSERT_TRUE(HexPairsToBytes(""));
    EXPECT_TRUE(HexPairsToBytes("")->empty());
}

TEST(HexText, RefusesWhatIsNoPairOfDigits) {
    const struct {
        const char* text;
        std::size_t offset;
    } cases[] = {{"1A2b3", 5}, {"G0", 0}, {"0g", 1}, {"12 3", 2}, {"0x12", 1}};
    for (const auto& c : cases) {
        const auto bytes = HexPairsToBytes(c.text);
        ASSERT_FALSE(bytes) << c.text;
        EXPECT_EQ(bytes.error(), c.offset) << c.text;
    }
}

static_assert(HexDigitValue('f') == 15 && HexDigitValue('F') == 15 && HexDigitValue('0') == 0);
// Bytes that are not digits give -1, including '\0' and '\xFF'.
static_assert(HexDigitValue('g') == -1 && HexDigitValue('\0') == -1 && HexDigitValue('\xFF') == -1);

} // namespace
