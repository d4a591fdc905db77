#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/settings/workbook.h"

#include <string>

namespace travik::settings {

// Writes the workbook as an .xlsx file at `path`: every sheet, cell, column width, row height
// and format. Formulas keep the values last computed, for programs that do not compute them.
// Returns why the file could not be written, in both languages (libxlsxwriter's own words stay
// in its language).
Expected<void, LocalizedString> WriteXlsx(const Workbook& book, const std::string& path);

} // namespace travik::settings
