#pragma once

#include <string_view>

namespace travik::app {

// The list-send interval the start gives Timer4 from Edit_Strings_Timer: that many ms, or
// 100 ms when the text is 0 or less or no number (a window timer of 0 ms would spin).
int ListIntervalAtStart(std::string_view editText);

} // namespace travik::app
