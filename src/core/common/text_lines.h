#pragma once

#include <string_view>
#include <vector>

namespace travik {

// The lines of a text, each ending at CR LF, CR or LF; a final line end adds no empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace travik
