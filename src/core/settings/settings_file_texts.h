#pragma once

#include "core/common/localized_text.h"

// Texts of the settings file.
namespace travik::settings::texts {

// Followed by the file, ": " and why; then what becomes of the file.
inline constexpr LocalizedText kSettingsFileUnusable{"无法使用设置文件 ",
                                                     "Cannot use the settings file "};
inline constexpr LocalizedText kSettingsFileKept{
    "; 文件保持原样, 首次保存时改名为 mConfig.ini.bak",
    "; it is left as it is, and the first save keeps it as mConfig.ini.bak"};

} // namespace travik::settings::texts
