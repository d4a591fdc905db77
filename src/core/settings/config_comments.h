#pragma once

#include "core/common/localized_text.h"

#include <string_view>

namespace travik::settings {

// The comment written after the value of setting line 1 to 24: Chinese when the interface
// language is 2052, English otherwise. Lines 18, 21 and 24 describe their own value, so the
// comment follows whether the box is checked.
std::string_view SettingComment(int line, bool checked, int uiLanguage);

} // namespace travik::settings
