/*
 * Turns the interval edit's text into milliseconds; zero, negatives and unparsed text become 100.
 */
#include "core/terminal/list_interval.h"

#include "core/common/decimal_text.h"

namespace travik::terminal {

int ListIntervalOfText(std::string_view editText) {
    constexpr int kFallbackMs = 100;
    const auto ms = ParseDecimal(editText);
    return ms && *ms > 0 ? *ms : kFallbackMs;
}

} // namespace travik::terminal
