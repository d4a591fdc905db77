#pragma once

#include "core/settings/settings_snapshot.h"

#include <optional>
#include <string>

namespace travik::settings {

// Send-list row types as the writer knows them: 1 HEX, 2 not sent, anything else text (0).
int NormaliseRowType(int rowType);

// Line 17: 0 or more than 300 rows means 256; a negative count stays (it makes no rows).
int NormaliseRowCount(int rowCount);

// What the main string's edit shows after a read: the main string of the kind line 24 picks,
// or nothing (the edit keeps its text) when that string is empty.
std::optional<std::string> MainEditText(const SettingsSnapshot& values);

} // namespace travik::settings
