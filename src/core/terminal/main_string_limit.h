#pragma once

#include <cstddef>
#include <string_view>

namespace travik::terminal {

// The longest main string: as many bytes as one frame of the send path carries (16 MiB), and
// the settings file keeps a string of that length in its line.
inline constexpr std::size_t kMainStringMaxBytes = 16 * 1024 * 1024;

// The bytes a main string (UTF-16) gives at most. HEX text: one a pair of its characters other
// than blanks and tabs, an odd last one counting as a pair. Text: one a character, two for one
// outside ASCII under a double-byte code page.
std::size_t MainStringBytes(std::u16string_view text, bool hex, bool doubleByteCodePage);

} // namespace travik::terminal
