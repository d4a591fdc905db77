/*
 * Turns the timed-send edit's text into a period in ms; a failed parse, 0 or a negative value
 * gives none.
 */
#include "core/terminal/timed_send_period.h"

#include "core/common/decimal_text.h"

namespace travik::terminal {

std::optional<int> TimedSendPeriodOfText(std::string_view editText) {
    const auto ms = ParseDecimal(editText);
    if (!ms || *ms < 1)
        return std::nullopt;
    return ms;
}

} // namespace travik::terminal
