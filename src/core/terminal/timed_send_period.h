#pragma once

#include <optional>
#include <string_view>

namespace travik::terminal {

// The main string's timed-send period as its edit's text gives it, in ms: a whole number of 1
// or more, nothing else, which the timer can run. None for any other text.
std::optional<int> TimedSendPeriodOfText(std::string_view editText);

} // namespace travik::terminal
