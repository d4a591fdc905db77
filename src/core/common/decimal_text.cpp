/*
 * Parses a whole decimal int with std::from_chars, allowing a leading '+' that from_chars itself
 * refuses.
 */
#include "core/common/decimal_text.h"

#include <charconv>

namespace travik {

std::optional<int> ParseDecimal(std::string_view text) {
    // from_chars accepts '-' but not '+', so a '+' is stripped here. A '-' left after it is
    // refused: "+12" gives 12, "+-3" gives nothing.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-'))
        return std::nullopt;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // Trailing characters, leading blanks and values outside int all give nothing: " 5" and
    // "99999999999" both fail.
    if (ec != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace travik
