/*
 * Holds a workbook in memory: each sheet keeps its cells in a map ordered by row, then column, and
 * each cell names by index a format in the workbook's shared list, where equal formats are stored
 * once and entry 0 is the default. The Cell setters replace contents while the format index stays.
 */
#include "core/settings/workbook.h"

#include <algorithm>

namespace travik::settings {

void Cell::setText(std::string value) {
    type = CellType::String;
    text = std::move(value);
    // The other kinds' fields are cleared so only the field matching type carries data.
    number = 0;
    formula.clear();
    hasValue = true;
}

void Cell::setNumber(double value) {
    type = CellType::Float;
    number = value;
    text.clear();
    formula.clear();
    hasValue = true;
}

void Cell::setBoolean(bool value) {
    type = CellType::Boolean;
    number = value ? 1 : 0;
    text.clear();
    formula.clear();
    hasValue = true;
}

void Cell::setFormula(std::string withoutEquals) {
    type = CellType::FloatFormula;
    formula = std::move(withoutEquals);
    number = 0;
    text.clear();
    // The number 0 is no computed result, so hasValue is false until a spreadsheet program
    // computes one.
    hasValue = false;
}

const Cell* Sheet::find(int column, int row) const {
    // CellRef takes the row first, the reverse of this method's column, row order.
    const auto it = cells.find(CellRef{row, column});
    return it == cells.end() ? nullptr : &it->second;
}

Cell& Sheet::at(int column, int row) {
    // A missing cell is inserted default: type None, format 0.
    return cells[CellRef{row, column}];
}

Workbook Workbook::fresh() {
    Workbook book;
    book.addSheet();
    return book;
}

int Workbook::formatIndex(const CellFormat& format) {
    // Linear search on full equality: formats that differ only in font colour get separate
    // entries.
    const auto it = std::find(formats.begin(), formats.end(), format);
    if (it != formats.end())
        return int(it - formats.begin());
    formats.push_back(format);
    return int(formats.size()) - 1;
}

const CellFormat& Workbook::formatOf(const Cell& cell) const {
    // An index out of range falls back to the default format, entry 0.
    if (cell.format < 0 || std::size_t(cell.format) >= formats.size())
        return formats.front();
    return formats[std::size_t(cell.format)];
}

Sheet& Workbook::addSheet() {
    // Numbering starts at the sheet count plus one; e.g. with Sheet1 and Sheet3, Sheet3 is taken
    // and Sheet4 is added.
    for (int n = int(sheets.size()) + 1;; ++n) {
        const std::string name = "Sheet" + std::to_string(n);
        if (std::none_of(sheets.begin(), sheets.end(),
                         [&](const Sheet& sheet) { return sheet.name == name; })) {
            sheets.push_back(Sheet{name, {}, {}, {}});
            // The returned reference may dangle after a later addSheet, since the vector can
            // reallocate.
            return sheets.back();
        }
    }
}

} // namespace travik::settings
