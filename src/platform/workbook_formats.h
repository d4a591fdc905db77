#pragma once

#include "core/common/expected.h"
#include "core/settings/workbook.h"
#include "core/settings/workbook_read.h"

#include <string>
#include <string_view>

namespace travik {

// The workbook file formats (settings::ReadXlsx, ReadXls and WriteXlsx), from the module that
// holds them, loaded the first time one is used, from beside the executable or else from where
// the build put it. The libraries behind the formats cost memory in every run that loads them,
// and most runs never read or write a workbook. A module that cannot be loaded fails the read
// as a file that cannot be opened, and the write, each with the loader's reason.
Expected<settings::Workbook, settings::WorkbookReadError>
ReadXlsxWorkbook(std::string_view bytes, const settings::WorkbookReadLimits& limits);
Expected<settings::Workbook, settings::WorkbookReadError>
ReadXlsWorkbook(const std::string& path, const settings::WorkbookReadLimits& limits);
Expected<void, LocalizedString> WriteXlsxWorkbook(const settings::Workbook& book,
                                                  const std::string& path);

} // namespace travik
