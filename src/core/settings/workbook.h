#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace travik::settings {

// The kinds of cell a workbook holds, under the codes spreadsheet components give them.
enum class CellType : int {
    None = 0,
    Blank = 1,
    Boolean = 2,
    Error = 3,
    String = 4,
    Float = 5,
    FloatFormula = 6,
    StringFormula = 7,
    BooleanFormula = 8,
    ErrorFormula = 9,
};

enum class HorizontalAlign { General, Left, Centre, Right };
enum class VerticalAlign { Bottom, Centre, Top };

// How a cell is shown: its number format and, where one was set, its alignment and font.
struct CellFormat {
    std::string numberFormat; // empty: General
    HorizontalAlign horizontal = HorizontalAlign::General;
    VerticalAlign vertical = VerticalAlign::Bottom;
    double fontSize = 0;                     // 0: the workbook's default
    std::optional<std::uint32_t> fontColour; // 0xRRGGBB

    bool operator==(const CellFormat&) const = default;
};

struct Cell {
    CellType type = CellType::None;
    double number = 0;    // Float and FloatFormula; Boolean kinds: 0 or 1
    std::string text;     // String and StringFormula; Error kinds: the error, such as "#DIV/0!"
    std::string formula;  // formula kinds: the formula without its leading '='
    bool hasValue = true; // formula kinds: a spreadsheet program computed the value above
    int format = 0;       // index into Workbook::formats

    bool isFormula() const { return type >= CellType::FloatFormula; }
    // New contents; the cell keeps its format.
    void setText(std::string value);
    void setNumber(double value);
    void setBoolean(bool value);
    // A formula typed by the user: no spreadsheet program has computed it yet.
    void setFormula(std::string withoutEquals);
};

// Column and row from 0: A1 is column 0, row 0.
struct CellRef {
    int row = 0;
    int column = 0;
    bool operator==(const CellRef&) const = default;
    bool operator<(const CellRef& other) const {
        return row != other.row ? row < other.row : column < other.column;
    }
};

inline constexpr int kMaxColumns = 16384;
inline constexpr int kMaxRows = 1048576;

struct Sheet {
    std::string name;
    std::map<CellRef, Cell> cells;      // in row order, then column order
    std::map<int, double> columnWidths; // in characters
    std::map<int, double> rowHeights;   // in points

    const Cell* find(int column, int row) const;
    // The cell, made empty (None) when it was not there.
    Cell& at(int column, int row);
};

struct Workbook {
    std::vector<Sheet> sheets;
    std::vector<CellFormat> formats{CellFormat{}}; // format 0 is the default

    // What a spreadsheet program starts with: one empty sheet.
    static Workbook fresh();

    // The index of the format, added when the workbook has none like it.
    int formatIndex(const CellFormat& format);
    const CellFormat& formatOf(const Cell& cell) const;
    // Adds a sheet with a name no other sheet has.
    Sheet& addSheet();
};

} // namespace travik::settings
