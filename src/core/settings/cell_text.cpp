/*
 * Gives a cell's text for editing by its type, and its display text, which differs only for
 * computed numbers, formatted through the workbook's number format for the cell.
 */
#include "core/settings/cell_text.h"

#include "core/settings/number_format.h"

namespace travik::settings {

std::string CellEditText(const Cell& cell) {
    // A formula without a computed value shows as "=" and its formula, whatever its type.
    if (cell.isFormula() && !cell.hasValue)
        return "=" + cell.formula;
    switch (cell.type) {
    case CellType::Float:
    case CellType::FloatFormula:
        return GeneralNumberText(cell.number);
    case CellType::Boolean:
    case CellType::BooleanFormula:
        return cell.number != 0 ? "TRUE" : "FALSE";
    case CellType::None:
    case CellType::Blank:
        return {};
    default:
        return cell.text;
    }
}

std::string CellDisplayText(const Workbook& book, const Cell& cell) {
    // A number cell that is an uncomputed formula falls through to the "=" text.
    if ((cell.type == CellType::Float || cell.type == CellType::FloatFormula) &&
        !(cell.isFormula() && !cell.hasValue))
        return FormatNumber(cell.number, book.formatOf(cell).numberFormat);
    return CellEditText(cell);
}

} // namespace travik::settings
