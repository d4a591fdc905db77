#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace travik {

// The one column model of the program: a character of UTF-8 text takes as many columns as it
// takes bytes in the data files' 8-bit code page (GBK: 2 for a Chinese character; an
// unmappable character becomes a single '?'). The settings file's padded values and the device
// lines' padded fields count it, as the 8-bit texts they stand for did.
using AnsiWidth = std::function<int(char32_t)>;

// Every character one byte wide: windows-1252, and ASCII text under any code page.
int SingleByteWidth(char32_t);

// The columns of UTF-8 text; a byte that is not valid UTF-8 takes one.
std::size_t AnsiLength(std::string_view text, const AnsiWidth& widthOf);

// The UTF-8 text padded on the right with blanks, or cut, to exactly `width` columns. A cut
// never splits a character: one that would straddle the edge is left out and a blank takes its
// place.
std::string PadToWidth(std::string_view text, int width, const AnsiWidth& widthOf);

} // namespace travik
