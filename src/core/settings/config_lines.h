#pragma once

#include <string_view>
#include <vector>

namespace travik::settings {

// The lines of a text, each ending at CR LF, CR or LF; a final line end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

// The value at the start of a setting line: everything before the first blank or ';', so a
// value written as blanks reads back empty.
std::string_view ValueCut(std::string_view line);

} // namespace travik::settings
