#pragma once

#include "core/settings/workbook.h"

namespace travik::settings {

// Puts the configuration template into a workbook: four sheets "config", "HEX String",
// "ASC String" and "Note"; the settings file's values line by line on "config", with their
// labels and the row labels of the 300 list rows; the three string tables; column A's width,
// the third row's height and the format of A1:E327 on each of the four. Sheets and cells the
// template does not name stay as they are.
void ApplyConfigTemplate(Workbook& book);

inline constexpr double kTemplateColumnAWidth = 3750.0 / 256.0; // characters
inline constexpr double kTemplateRow3Height = 375.0 / 20.0;     // points

} // namespace travik::settings
