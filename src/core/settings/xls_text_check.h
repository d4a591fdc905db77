#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace travik::settings {

// What is wrong with the texts of an .xls workbook stream: a sheet name, a cell text, a number
// format or a shared string that claims more characters than its record holds. The library
// that reads the cells copies texts by the length they claim, so a damaged or crafted file
// would make it read memory that is not the file's; such a file is refused before it gets
// there. Nothing when every text fits.
std::optional<std::string> DamagedXlsTexts(std::string_view stream);

} // namespace travik::settings
