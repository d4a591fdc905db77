#pragma once

#include <cstddef>
#include <string_view>

namespace travik::discovery {

// Columns a UTF-8 text takes in a fixed-pitch view: East Asian wide and full-width characters
// take 2, every other character (and every byte that is not valid UTF-8) 1. This is the byte
// count the device lines had in the Chinese 8-bit code page, where each such character is two
// bytes and each ASCII character one.
std::size_t DisplayWidth(std::string_view utf8);

// Length of a UTF-8 text in UTF-16 code units.
std::size_t Utf16Length(std::string_view utf8);

// Appends blanks until `line` is `width` columns wide; a wider line stays as it is.
void PadToWidth(std::string& line, std::size_t width);

} // namespace travik::discovery
