/*
 * Converts text of hexadecimal digit pairs into bytes, reporting where the text fails, and formats
 * numbers as "0x"-prefixed hex.
 */
#include "core/firmware/hex_text.h"

#include <cstdio>

namespace travik::firmware {

bool DecodeHexPairs(std::string_view text, std::uint8_t* out) {
    if (text.size() % 2 != 0)
        return false;
    // Every table entry of a non-digit has its high bits set: collect them and test once.
    std::uint8_t seen = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0, n = text.size() / 2; i < n; ++i) {
        const std::uint8_t high = detail::kHexDigitTable[in[2 * i]];
        const std::uint8_t low = detail::kHexDigitTable[in[2 * i + 1]];
        // Digits map to 0 to 15 and every non-digit to 0xFF, so the OR of all entries has high
        // bits only when some character was bad: "4G" gives seen 0xFF and false.
        seen |= high | low;
        out[i] = static_cast<std::uint8_t>(high << 4 | (low & 0x0F));
    }
    return (seen & 0xF0) == 0;
}

Expected<std::vector<std::uint8_t>, std::size_t> HexPairsToBytes(std::string_view text) {
    // Checking each character first lets the error name the first bad one: "AZ" gives 1, while
    // "ABC" passes this loop and gives 3 below.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (HexDigitValue(text[i]) < 0)
            return unexpected(i);
    }
    if (text.size() % 2 != 0)
        return unexpected(text.size());
    std::vector<std::uint8_t> bytes(text.size() / 2);
    // Both checks above have passed, so the decode succeeds and its result needs no test.
    DecodeHexPairs(text, bytes.data());
    return bytes;
}

std::string HexNumber(std::uint64_t value, int width) {
    char text[24];
    // HexNumber(0x1F, 6) gives "0x00001F"; a value with more digits than width keeps all of them.
    std::snprintf(text, sizeof text, "0x%0*llX", width, static_cast<unsigned long long>(value));
    return text;
}

} // namespace travik::firmware
