/*
 * Writes a Workbook to an .xlsx file with libxlsxwriter: each sheet is added in order with its
 * column widths, row heights and cells, and the file is written out by the final close. Cell
 * formats are turned into library formats lazily, only when a cell first uses them, and are then
 * shared by every cell with the same index. WorkbookHandle frees a workbook that was never closed,
 * so each early return on a refused name, column, row or cell releases it. The library's error
 * texts are passed on as the reason.
 */
#include "core/settings/xlsx_writer.h"

#include <memory>
#include <vector>
#include <xlsxwriter.h>

namespace travik::settings {

namespace {

// The library frees the workbook on close; one never closed is freed here.
struct WorkbookHandle {
    lxw_workbook* book = nullptr;
    // Covers every return taken before the close; the close itself frees the workbook, so the
    // handle is emptied first.
    ~WorkbookHandle() {
        if (book)
            lxw_workbook_free(book);
    }
};

lxw_format* libraryFormat(lxw_workbook* book, const CellFormat& format) {
    // A format the library cannot create leaves the cell with the default format rather than
    // failing the write.
    lxw_format* f = workbook_add_format(book);
    if (!f)
        return nullptr;
    // An empty code is General, and General alignments, Bottom vertical alignment and a font size
    // of 0 are the library's defaults, so nothing is set for them.
    if (!format.numberFormat.empty())
        format_set_num_format(f, format.numberFormat.c_str());
    switch (format.horizontal) {
    case HorizontalAlign::Left:
        format_set_align(f, LXW_ALIGN_LEFT);
        break;
    case HorizontalAlign::Centre:
        format_set_align(f, LXW_ALIGN_CENTER);
        break;
    case HorizontalAlign::Right:
        format_set_align(f, LXW_ALIGN_RIGHT);
        break;
    case HorizontalAlign::General:
        break;
    }
    switch (format.vertical) {
    case VerticalAlign::Centre:
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        break;
    case VerticalAlign::Top:
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        break;
    case VerticalAlign::Bottom:
        break;
    }
    if (format.fontSize > 0)
        format_set_font_size(f, format.fontSize);
    if (format.fontColour)
        format_set_font_color(f, lxw_color_t(*format.fontColour));
    return f;
}

// A formula read with its value but without its text (from an .xls file) is kept as its value.
CellType writtenType(const Cell& cell) {
    // Only formulas with a value and an empty formula text are changed; any other cell keeps its
    // own type.
    if (!cell.isFormula() || !cell.formula.empty() || !cell.hasValue)
        return cell.type;
    switch (cell.type) {
    case CellType::FloatFormula:
        return CellType::Float;
    case CellType::StringFormula:
        return CellType::String;
    case CellType::BooleanFormula:
        return CellType::Boolean;
    default:
        // The remaining formula type, ErrorFormula, becomes a plain error.
        return CellType::Error;
    }
}

lxw_error writeCell(lxw_worksheet* sheet, const CellRef& at, const Cell& cell, lxw_format* format) {
    const lxw_row_t row = lxw_row_t(at.row);
    const lxw_col_t col = lxw_col_t(at.column);
    const char* formula = cell.formula.c_str();
    switch (writtenType(cell)) {
    case CellType::None:
        return LXW_NO_ERROR;
    case CellType::Blank:
        return worksheet_write_blank(sheet, row, col, format);
    case CellType::Boolean:
        return worksheet_write_boolean(sheet, row, col, cell.number != 0, format);
    case CellType::String:
        return worksheet_write_string(sheet, row, col, cell.text.c_str(), format);
    case CellType::Float:
        return worksheet_write_number(sheet, row, col, cell.number, format);
    case CellType::Error:
        // An error cell is written as a formula whose text and cached result are both the error
        // text, such as "#N/A".
        return worksheet_write_formula_str(sheet, row, col, cell.text.c_str(), format,
                                           cell.text.c_str());
    case CellType::FloatFormula:
    case CellType::BooleanFormula:
        // Without a value the library's own default result is cached; a BooleanFormula's value is
        // written as a number.
        return cell.hasValue
                   ? worksheet_write_formula_num(sheet, row, col, formula, format, cell.number)
                   : worksheet_write_formula(sheet, row, col, formula, format);
    case CellType::StringFormula:
    case CellType::ErrorFormula:
        return worksheet_write_formula_str(sheet, row, col, formula, format, cell.text.c_str());
    }
    return LXW_NO_ERROR;
}

std::string cellName(const Sheet& sheet, const CellRef& at) {
    // Column and row are shown one-based: the cell at zero-based column 1, row 11 of "Sheet1" is
    // "Sheet1 2,12".
    return sheet.name + " " + std::to_string(at.column + 1) + "," + std::to_string(at.row + 1);
}

} // namespace

Expected<void, LocalizedString> WriteXlsx(const Workbook& book, const std::string& path) {
    WorkbookHandle handle;
    handle.book = workbook_new(path.c_str());
    if (!handle.book)
        return unexpected(LocalizedString{"无法开始写工作簿", "cannot start the workbook"});
    // The library's own words for what it refused stay in its language.
    const auto refused = [](const std::string& what, lxw_error e) {
        return unexpected(SameInBoth(what + ": " + lxw_strerror(e)));
    };
    // One slot per workbook format, filled on first use.
    std::vector<lxw_format*> formats(book.formats.size(), nullptr);
    auto formatOf = [&](const Cell& cell) -> lxw_format* {
        // Format 0 and indices outside the workbook's formats give the library's default format.
        if (cell.format <= 0 || std::size_t(cell.format) >= formats.size())
            return nullptr;
        lxw_format*& f = formats[std::size_t(cell.format)];
        if (!f)
            f = libraryFormat(handle.book, book.formats[std::size_t(cell.format)]);
        return f;
    };

    for (const Sheet& sheet : book.sheets) {
        // Validated first so that a refused name is reported with the library's reason rather than
        // only as a sheet that could not be added.
        if (const lxw_error e = workbook_validate_sheet_name(handle.book, sheet.name.c_str()))
            return unexpected(LocalizedString{"工作表 “" + sheet.name + "”：" + lxw_strerror(e),
                                              "sheet \"" + sheet.name + "\": " + lxw_strerror(e)});
        lxw_worksheet* ws = workbook_add_worksheet(handle.book, sheet.name.c_str());
        if (!ws)
            return unexpected(LocalizedString{"无法添加工作表 “" + sheet.name + "”",
                                              "cannot add the sheet \"" + sheet.name + "\""});
        for (const auto& [column, width] : sheet.columnWidths)
            if (const lxw_error e =
                    worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr))
                return refused(sheet.name, e);
        for (const auto& [row, height] : sheet.rowHeights)
            if (const lxw_error e = worksheet_set_row(ws, lxw_row_t(row), height, nullptr))
                return refused(sheet.name, e);
        // Cells come in the order of sheet.cells.
        for (const auto& [at, cell] : sheet.cells)
            if (const lxw_error e = writeCell(ws, at, cell, formatOf(cell)))
                return refused(cellName(sheet, at), e);
    }
    // The handle is emptied before the close, so its destructor never frees the workbook a second
    // time, whether the close succeeds or fails.
    lxw_workbook* closing = handle.book;
    handle.book = nullptr;
    if (const lxw_error e = workbook_close(closing))
        return unexpected(SameInBoth(lxw_strerror(e)));
    return {};
}

} // namespace travik::settings
