#include "core/settings/value_rules.h"

namespace travik::settings {

int NormaliseRowType(int rowType) {
    return rowType == 1 || rowType == 2 ? rowType : 0;
}

int NormaliseRowCount(int rowCount) {
    return rowCount == 0 || rowCount > kRowTypeLineCount ? 256 : rowCount;
}

int CrcComboItem(int crcType) {
    switch (crcType) {
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

std::optional<std::string> MainEditText(const SettingsSnapshot& values) {
    const std::string& shown = values.CheckBoxM002 ? values.MainStringHex : values.MainStringAsc;
    if (shown.empty())
        return std::nullopt;
    return shown;
}

} // namespace travik::settings
