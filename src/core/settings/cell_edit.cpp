/*
 * Turns cell edits into cell content: column headings, trimming, strict number parsing, and
 * committing an edit's text to a cell by the cell's type.
 */
#include "core/settings/cell_edit.h"

#include <charconv>
#include <cmath>

namespace travik::settings {

std::string ColumnLetters(int index) {
    if (index < 0)
        return {};
    if (index < 26)
        return std::string(1, char('A' + index));
    // 26 gives 64 + 1 and 65 + 0, which is "AA"; 675 gives 64 + 25 and 65 + 25, which is "YZ".
    if (index < 676)
        return {char(64 + index / 26), char(65 + index % 26)};
    return std::string(1, char(65 + index % 26));
}

std::string TrimEditText(std::string_view text) {
    // Every byte up to 32 counts as blank, spaces and control characters alike. Bytes of 128 and
    // up are kept, since the test is unsigned.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<double> ParseCellNumber(std::string_view text) {
    // A leading "+" is dropped because from_chars does not take one; "+-5" is refused outright.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    // After an optional minus sign, the text must start with a digit or ".". This keeps out "inf"
    // and "nan", which from_chars would otherwise read.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if (!(first >= '0' && first <= '9') && first != '.')
        return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text must be used, so "12abc" is refused, and results that are not finite are
    // refused too.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Expected<void, CellEditRefused> CommitCellText(Cell& cell, std::string_view editText) {
    // The formula is stored without its "=" and untrimmed; "=" followed only by blanks is refused.
    if (editText.starts_with('=')) {
        if (TrimEditText(editText.substr(1)).empty())
            return unexpected(
                CellEditRefused{CellEditRefused::EmptyFormula, std::string(editText)});
        cell.setFormula(std::string(editText.substr(1)));
        return {};
    }
    switch (cell.type) {
    case CellType::String:
    case CellType::StringFormula:
        cell.setText(std::string(editText));
        return {};
    case CellType::Float:
    case CellType::FloatFormula:
        if (auto number = ParseCellNumber(editText)) {
            cell.setNumber(*number);
            return {};
        }
        return unexpected(CellEditRefused{CellEditRefused::NotANumber, std::string(editText)});
    // Other cell types, such as blank or boolean cells, become a number when the text parses as
    // one and text otherwise.
    default:
        if (auto number = ParseCellNumber(editText))
            cell.setNumber(*number);
        else
            cell.setText(std::string(editText));
        return {};
    }
}

} // namespace travik::settings
