#pragma once

#include "core/common/expected.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace travik::firmware {

namespace detail {
inline constexpr std::uint8_t kNotHex = 0xFF;
inline constexpr std::array<std::uint8_t, 256> kHexDigitTable = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(kNotHex);
    for (int i = 0; i < 10; ++i)
        table['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        table['A' + i] = static_cast<std::uint8_t>(10 + i);
        table['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return table;
}();
} // namespace detail

// 0 to 15 for a hexadecimal digit of either case, -1 for any other character.
constexpr int HexDigitValue(char c) {
    const std::uint8_t value = detail::kHexDigitTable[static_cast<unsigned char>(c)];
    return value == detail::kNotHex ? -1 : value;
}

// Writes text.size() / 2 bytes to out, each from a pair of digits, high digit first. False when
// the text has an odd length or a character that is no hexadecimal digit; out then holds junk.
bool DecodeHexPairs(std::string_view text, std::uint8_t* out);

// The bytes of a text of hexadecimal pairs. The error is the offset of the first character that
// is no hexadecimal digit, or the text's length when its last digit has no partner.
Expected<std::vector<std::uint8_t>, std::size_t> HexPairsToBytes(std::string_view text);

// "0x" and the value in upper-case hex digits, at least width of them.
std::string HexNumber(std::uint64_t value, int width);

} // namespace travik::firmware
