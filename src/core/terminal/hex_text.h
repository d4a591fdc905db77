#pragma once

#include "core/common/expected.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace travik::terminal {

// Regroups HEX text (8-bit) into pairs, each followed by one blank: blanks and tabs are left
// out, an odd count gets a "0" after its last character, letters keep their case, and no
// other character is judged here. Text of fewer than two characters, or with nothing but
// blanks and tabs, gives an empty string.
std::string NormalizeHexText(std::string_view text);

enum class HexTextError {
    BadDigit, // a pair holds a character other than 0-9, a-f, A-F
    TooShort, // fewer than two usable characters
};

// The bytes of HEX text, first character of a pair the high nibble. A text that does not
// parse gives its error and no bytes at all.
Expected<std::vector<std::uint8_t>, HexTextError> HexTextToBytes(std::string_view text);

// The bytes a send takes from its 8-bit text: parsed when it is HEX text, else as they stand.
Expected<std::vector<std::uint8_t>, HexTextError> SendDataOf(std::string_view text, bool hex);

// Status panel 5 after a failed parse (the same in both languages).
std::string_view hexTextErrorText(HexTextError error);

} // namespace travik::terminal
