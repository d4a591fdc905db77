#pragma once

#include "core/common/expected.h"
#include "core/settings/workbook.h"
#include "core/settings/workbook_read.h"

#include <string>
#include <string_view>

namespace travik::settings {

// The workbook file formats as one table, which the module that holds them hands out: see
// ReadXlsx, ReadXls and WriteXlsx.
struct WorkbookFormats {
    Expected<Workbook, WorkbookReadError> (*readXlsx)(std::string_view bytes,
                                                      const WorkbookReadLimits& limits);
    Expected<Workbook, WorkbookReadError> (*readXls)(const std::string& path,
                                                     const WorkbookReadLimits& limits);
    Expected<void, LocalizedString> (*writeXlsx)(const Workbook& book, const std::string& path);
};

// The module's one exported function, which returns its table.
inline constexpr const char* kWorkbookFormatsEntry = "travik_workbook_formats";
using WorkbookFormatsEntry = const WorkbookFormats* (*)();

} // namespace travik::settings
