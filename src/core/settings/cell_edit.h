#pragma once

#include "core/common/expected.h"
#include "core/settings/workbook.h"

#include <optional>
#include <string>
#include <string_view>

namespace travik::settings {

// The name of a column as a spreadsheet heads it: 0 "A" to 25 "Z", 26 "AA" up to 675 "YZ";
// from 676 on only the last letter is given.
std::string ColumnLetters(int index);

// An edit's text without the blanks and control characters around it.
std::string TrimEditText(std::string_view text);

// A whole decimal or floating-point number, such as "12", "-0.5" or "1E3", and nothing else.
std::optional<double> ParseCellNumber(std::string_view text);

struct CellEditRefused {
    enum Reason { NotANumber, EmptyFormula } reason;
    std::string text; // the edit's text
};

// Writes an accepted edit into a cell: "=" starts a formula (one with nothing after it is
// refused); a text cell takes the text; a
// number cell takes the number, and refuses a text that is not one, keeping its value; any
// other cell takes a number when the text is one, else the text.
Expected<void, CellEditRefused> CommitCellText(Cell& cell, std::string_view editText);

} // namespace travik::settings
