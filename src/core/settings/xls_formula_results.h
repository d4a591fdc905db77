#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/settings/workbook.h"

#include <string>
#include <string_view>
#include <vector>

namespace travik::settings {

// The values of the formula cells of an .xls (BIFF) workbook, as the program that saved it
// computed them. Each comes as a formula cell (number, text, boolean or error) with its value
// and without the formula's text, which the file holds only in compiled form.
struct XlsFormulaCell {
    CellRef at;
    Cell cell;
};
struct XlsSheetFormulas {
    std::string name; // the sheet's name, UTF-8
    std::vector<XlsFormulaCell> cells;
};

// From the workbook stream of the .xls file, the records of the workbook and its sheets.
// Fails with the reason, in both languages, when the stream is cut short or its sheets are not
// where it says.
Expected<std::vector<XlsSheetFormulas>, LocalizedString>
FormulaResultsOfWorkbookStream(std::string_view stream);

} // namespace travik::settings
