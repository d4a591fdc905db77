/*
 * Writes the configuration template into a workbook. It grows the workbook to four sheets and sets
 * column A's width and row 3's height on each. It fills "config" from the fixed value table and
 * the three string sheets with numbered texts. It then formats A1:E327 on all four and names them.
 * Naming comes last and touches only the first four sheets, so any further sheets keep their names
 * and contents.
 */
#include "core/settings/config_template.h"

#include <array>
#include <string>

namespace travik::settings {

namespace {

constexpr int kTemplateSheets = 4;
constexpr std::array<const char*, kTemplateSheets> kSheetNames = {"config", "HEX String",
                                                                  "ASC String", "Note"};

// Rows 1 to 26 of "config": the settings file's values, texts where the file holds words.
struct ValueRow {
    // When set, the row holds this text; when null it holds `number` instead, so a row gets either
    // a text or a number, never both.
    const char* text; // nullptr: the number below
    double number;
    const char* label; // column B, nullptr for none
};
constexpr std::array<ValueRow, 26> kValues = {{
    {"COM6", 0, ";端口号"},
    {"COM3", 0, "备用端口号"},
    {"Custom", 0, ";波特率"},
    {"None", 0, ";校验位"},
    {nullptr, 1, ";停止位"},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 460800, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 278, nullptr},
    {nullptr, 45, nullptr},
    {nullptr, 728, nullptr},
    {nullptr, 863, nullptr},
    {nullptr, 32, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 0, nullptr},
    {nullptr, 150, nullptr},
    {nullptr, 150, nullptr},
    {nullptr, 0, nullptr},
    {"Send String Demo", 0, nullptr},
    {"A0 A1 10 12", 0, nullptr},
}};

constexpr int kListRows = 300;
constexpr int kFormattedColumns = 5; // A to E
// 327 rows cover the 26 value rows, the 300 list rows below them and one row more.
constexpr int kFormattedRows = 327;

void fillConfigSheet(Sheet& sheet) {
    for (int row = 0; row < int(kValues.size()); ++row) {
        const ValueRow& v = kValues[std::size_t(row)];
        if (v.text)
            sheet.at(0, row).setText(v.text);
        else
            sheet.at(0, row).setNumber(v.number);
        if (v.label)
            sheet.at(1, row).setText(v.label);
    }
    // List rows sit right under the value rows, with the column index first in at(): i = 1 lands
    // on row index 26 (row 27) with "2" in A and ";1" in B, and i = 300 lands on index 325 with
    // ";300".
    for (int i = 1; i <= kListRows; ++i) {
        sheet.at(0, 25 + i).setText("2");
        sheet.at(1, 25 + i).setText(";" + std::to_string(i));
    }
}

// Column A of rows 0 to 299 gets the stem plus the row index, so "Edit" gives "Edit0" to "Edit299"
// and an empty stem gives the bare numbers.
void fillColumn(Sheet& sheet, const std::string& stem) {
    for (int row = 0; row < kListRows; ++row)
        sheet.at(0, row).setText(stem + std::to_string(row));
}

void formatRange(Workbook& book, Sheet& sheet) {
    for (int row = 0; row < kFormattedRows; ++row) {
        for (int column = 0; column < kFormattedColumns; ++column) {
            Cell& cell = sheet.at(column, row);
            // Starts from the cell's present format, so every property other than alignment, font
            // size and colour is kept; the changed format is then turned back into an index.
            CellFormat format = book.formatOf(cell);
            format.vertical = VerticalAlign::Centre;
            format.horizontal = HorizontalAlign::Left;
            format.fontSize = 14;
            format.fontColour = 0x0000FF;
            // A cell with no type is marked Blank before it takes the format; cells that hold
            // values keep their type.
            if (cell.type == CellType::None)
                cell.type = CellType::Blank;
            cell.format = book.formatIndex(format);
        }
    }
}

} // namespace

void ApplyConfigTemplate(Workbook& book) {
    // Sheets already present are reused and only the missing ones are appended, so a workbook with
    // two sheets gets two more.
    while (book.sheets.size() < std::size_t(kTemplateSheets))
        book.addSheet();
    for (int s = 0; s < kTemplateSheets; ++s) {
        Sheet& sheet = book.sheets[std::size_t(s)];
        sheet.columnWidths[0] = kTemplateColumnAWidth;
        sheet.rowHeights[2] = kTemplateRow3Height;
    }
    fillConfigSheet(book.sheets[0]);
    fillColumn(book.sheets[1], "");
    fillColumn(book.sheets[2], "Edit");
    fillColumn(book.sheets[3], "Note");
    for (int s = 0; s < kTemplateSheets; ++s)
        formatRange(book, book.sheets[std::size_t(s)]);
    for (int s = 0; s < kTemplateSheets; ++s)
        book.sheets[std::size_t(s)].name = kSheetNames[std::size_t(s)];
}

} // namespace travik::settings
