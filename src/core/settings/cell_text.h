#pragma once

#include "core/settings/workbook.h"

#include <string>

namespace travik::settings {

// The text of a cell by its kind, as the editor offers it for editing: texts as they are,
// numbers in the general format, TRUE or FALSE, the error, nothing for an empty cell. A
// formula no spreadsheet program has computed yet shows itself, "=" and all.
std::string CellEditText(const Cell& cell);

// The text a spreadsheet shows in the cell: numbers through the cell's number format.
std::string CellDisplayText(const Workbook& book, const Cell& cell);

} // namespace travik::settings
