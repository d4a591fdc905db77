/*
 * Reads the list interval in milliseconds from the edit box text: unparsable, zero or negative
 * text gives 100, so "250" gives 250 and "0" gives 100.
 */
#include "core/app/startup_list_interval.h"

#include "core/settings/decimal_text.h"

namespace travik::app {

int ListIntervalAtStart(std::string_view editText) {
    constexpr int kFallbackMs = 100;
    const auto ms = settings::ParseDecimal(editText);
    return ms && *ms > 0 ? *ms : kFallbackMs;
}

} // namespace travik::app
