#pragma once

#include <string_view>

namespace travik::settings {

// The value at the start of a setting line: everything before the first blank or ';', so a
// value written as blanks reads back empty.
std::string_view ValueCut(std::string_view line);

} // namespace travik::settings
