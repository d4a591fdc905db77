#pragma once

#include <cstdint>
#include <optional>

namespace travik {

// A byte that starts a double-byte character of GBK (code page 936), and one that may follow it.
constexpr bool IsGbkLeadByte(std::uint8_t b) {
    return b >= 0x81 && b <= 0xFE;
}
constexpr bool IsGbkTrailByte(std::uint8_t b) {
    return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Windows' code page 936 gives every double-byte cell that GBK leaves empty (its user-defined
// areas and the gaps between its symbols) a character of the Private Use Area, U+E000 to U+E864,
// where glibc's GBK has none. Files written by the Windows program may hold them.
std::optional<char16_t> gbkPrivateUseOf(std::uint8_t lead, std::uint8_t trail);

// The double-byte cell of such a character: lead byte in the high half.
std::optional<std::uint16_t> gbkCellOfPrivateUse(char16_t c);

} // namespace travik
