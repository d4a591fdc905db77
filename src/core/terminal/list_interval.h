#pragma once

#include <string_view>

namespace travik::terminal {

// The send list's interval as its edit's text gives it: that many ms, or 100 ms when the text
// is 0 or less or no number (a window timer of 0 ms would spin).
int ListIntervalOfText(std::string_view editText);

} // namespace travik::terminal
