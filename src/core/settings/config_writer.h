#pragma once

#include "core/common/ansi_text.h"
#include "core/settings/settings_snapshot.h"

#include <string>

namespace travik::settings {

constexpr int kValueWidth = 15;

// The whole text of mConfig.ini: 24 setting lines (value padded to 15 columns, then its
// comment in the interface language), the two main strings as they are, and 300 row-type
// lines, every line ending in CR LF. A CR or LF inside a value is left out, so each value
// stays on its own line.
std::string WriteConfigText(const SettingsSnapshot& values, int uiLanguage,
                            const AnsiWidth& widthOf);

} // namespace travik::settings
