#pragma once

#include <string>
#include <string_view>

namespace travik::settings {

// A number as the system's general floating-point format writes it: up to 15 significant
// digits, no trailing zeros, and an exponent ("1E20", "1.5E-7") for very large or small values.
std::string GeneralNumberText(double value);

// A number as a spreadsheet shows it under a number format code: digits, decimals, thousands,
// percent, exponent, dates and times, literal text, and the sections for positive, negative and
// zero values. Colours and conditions are left out; what the code cannot show falls back to
// the general format.
std::string FormatNumber(double value, std::string_view formatCode);

// The code of a built-in number format of the .xlsx format, empty for General and for ids
// without one.
std::string_view BuiltinNumberFormat(int id);

} // namespace travik::settings
