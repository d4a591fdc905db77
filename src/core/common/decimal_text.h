#pragma once

#include <optional>
#include <string_view>

namespace travik {

// A whole decimal number with an optional sign, nothing before or after it, within int range.
std::optional<int> ParseDecimal(std::string_view text);

} // namespace travik
