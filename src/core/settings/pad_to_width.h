#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace travik::settings {

// How many bytes one character takes in the file's 8-bit code page (GBK: 2 for a Chinese
// character; an unmappable character becomes a single '?').
using AnsiWidth = std::function<int(char32_t)>;

// Every character one byte wide: windows-1252, and ASCII text under any code page.
int SingleByteWidth(char32_t);

// The UTF-8 text padded on the right with blanks, or cut, to exactly `width` bytes of its 8-bit
// form. A cut never splits a character: one that would straddle the edge is left out and a
// blank takes its place.
std::string PadToWidth(std::string_view text, int width, const AnsiWidth& widthOf);

} // namespace travik::settings
