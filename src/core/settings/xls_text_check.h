#pragma once

#include "core/common/localized_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace travik::settings {

// What is wrong with the texts of an .xls workbook stream: a sheet name, a cell text, a number
// format or a shared string that claims more characters than its record holds. Such a file is
// damaged, and it is refused as a whole rather than shown with names, texts or formats cut
// short or missing, in both languages. Nothing when every text fits.
std::optional<LocalizedString> DamagedXlsTexts(std::string_view stream);

} // namespace travik::settings
