/*
 * Brings values read from the file into the ranges the window uses, and picks the main edit's
 * text.
 */
#include "core/settings/value_rules.h"

namespace travik::settings {

int NormaliseRowType(int rowType) {
    return rowType == 1 || rowType == 2 ? rowType : 0;
}

int NormaliseRowCount(int rowCount) {
    // Example: 0 or 301 become 256; 300 and -3 stay.
    return rowCount == 0 || rowCount > kRowTypeLineCount ? 256 : rowCount;
}

std::optional<std::string> MainEditText(const SettingsSnapshot& values) {
    const std::string& shown = values.MainIsHex ? values.MainStringHex : values.MainStringAsc;
    if (shown.empty())
        return std::nullopt;
    return shown;
}

} // namespace travik::settings
