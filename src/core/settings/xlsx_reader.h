#pragma once

#include "core/common/expected.h"
#include "core/settings/workbook.h"
#include "core/settings/workbook_read.h"

#include <string_view>

namespace travik::settings {

// Reads an .xlsx workbook from its bytes: the sheets in their order with their names, and of
// each cell its kind and value (shared and inline strings, numbers, booleans, errors, formulas
// with the values last computed) and its number format.
Expected<Workbook, WorkbookReadError> ReadXlsx(std::string_view bytes,
                                               const WorkbookReadLimits& limits = {});

} // namespace travik::settings
