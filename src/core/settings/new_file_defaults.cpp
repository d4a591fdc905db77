/*
 * Lays a new file's defaults over the earlier state; fields it does not set, such as the first
 * copy's port, keep their earlier values.
 */
#include "core/settings/new_file_defaults.h"

namespace travik::settings {

SettingsSnapshot NewFileDefaults(SettingsSnapshot earlier, std::string_view commandBaudRate) {
    // Main strings are replaced only when empty, so strings already set survive.
    if (earlier.MainStringHex.empty())
        earlier.MainStringHex = "55 55 ";
    if (earlier.MainStringAsc.empty())
        earlier.MainStringAsc = "0123456789";
    earlier.RowCount = 32;
    earlier.CurrentBaudText = std::string(commandBaudRate);
    earlier.SecondInstancePort = "COM3";
    earlier.SavedFormLeft = kNewFileGeometry.Left;
    earlier.SavedFormTop = kNewFileGeometry.Top;
    earlier.SavedFormHeight = kNewFileGeometry.Height;
    earlier.SavedFormWidth = kNewFileGeometry.Width;
    return earlier;
}

} // namespace travik::settings
