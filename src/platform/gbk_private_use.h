#pragma once

#include <cstdint>
#include <optional>

namespace travik {

// Windows' code page 936 gives every double-byte cell that GBK leaves empty (its user-defined
// areas and the gaps between its symbols) a character of the Private Use Area, U+E000 to U+E864,
// where glibc's GBK has none. Files written by the Windows program may hold them.
std::optional<char16_t> gbkPrivateUseOf(std::uint8_t lead, std::uint8_t trail);

// The double-byte cell of such a character: lead byte in the high half.
std::optional<std::uint16_t> gbkCellOfPrivateUse(char16_t c);

} // namespace travik
