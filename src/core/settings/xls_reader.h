#pragma once

#include "core/common/expected.h"
#include "core/settings/workbook.h"
#include "core/settings/workbook_read.h"

#include <string>
#include <string_view>

namespace travik::settings {

// Reads an .xls (BIFF) workbook from a file: the sheets with their names, and each cell's text
// or number; dates and times become numbers with a date or time format, as a spreadsheet
// holds them.
Expected<Workbook, WorkbookReadError> ReadXls(const std::string& path,
                                              const WorkbookReadLimits& limits = {});

// The same from the workbook stream of the file's compound document. Every length the stream
// gives is checked against the record that holds it.
Expected<Workbook, WorkbookReadError> ReadXlsStream(std::string_view stream,
                                                    const WorkbookReadLimits& limits = {});

} // namespace travik::settings
