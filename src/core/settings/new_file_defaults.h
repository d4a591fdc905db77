#pragma once

#include "core/settings/settings_snapshot.h"

#include <string_view>

namespace travik::settings {

constexpr FormGeometry kNewFileGeometry{300, 150, 728, 934};

// The state after a start without a usable mConfig.ini: the earlier values with a new file's
// defaults (32 rows, "COM3" for the second copy, the command baud rate, the window at 300,150
// sized 934 x 728, the sample main strings where none is set). The caller then takes the
// serial line's port as its current port, marks the settings writable, places the window and,
// in the first copy, writes the file.
SettingsSnapshot NewFileDefaults(SettingsSnapshot earlier, std::string_view commandBaudRate);

} // namespace travik::settings
