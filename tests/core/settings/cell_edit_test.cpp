// The editor's cell rules: column headings, the text offered for editing, and what an
// accepted edit does to a cell of each kind.
#include "core/settings/cell_edit.h"
#include "core/settings/cell_text.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// Index 26 gives AA and 675 gives YZ. The expected headings for 676 and 701 go back to the single
// letters A and Z, and -1 gives an empty heading.
TEST(CellEdit, ColumnLettersAsASpreadsheetHeadsColumns) {
    const struct {
        int index;
        const char* letters;
    } cases[] = {{0, "A"},   {18, "S"},   {25, "Z"},  {26, "AA"}, {51, "AZ"},
                 {52, "BA"}, {675, "YZ"}, {676, "A"}, {701, "Z"}, {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ColumnLetters(c.index), c.letters) << c.index;
}

// Blanks and control bytes are trimmed from both ends only, so inner blanks stay. Bytes of 0x80
// and above are kept, which leaves multi-byte UTF-8 characters whole.
TEST(CellEdit, EditTextIsTrimmedOfBlanksAndControlCharacters) {
    EXPECT_EQ(TrimEditText("  \t12.5\r\n "), "12.5");
    EXPECT_EQ(TrimEditText("\x01 a b \x1f"), "a b");
    EXPECT_EQ(TrimEditText(" \xe4\xb8\xad "), "\xe4\xb8\xad");
    EXPECT_EQ(TrimEditText("   "), "");
}

// A sign, an exponent, or a point with digits on one side only are all accepted. Hex, commas,
// infinities, NaN, doubled signs and an exponent beyond double range are refused.
TEST(CellEdit, NumbersAreWholeDecimalTexts) {
    for (const char* text : {"12", "-0.5", "+3", "1E3", ".5", "5."})
        EXPECT_TRUE(ParseCellNumber(text)) << text;
    for (const char* text : {"", "abc", "12a", "1,5", "inf", "nan", "--1", "0x10", "+-1", "1e999"})
        EXPECT_FALSE(ParseCellNumber(text)) << text;
}

// Each case builds a cell of one kind holding number 7, text "old" ("#N/A" for errors) and format
// 3. It then applies one edit and checks the kind the cell ends as.
TEST(CellEdit, AnAcceptedEditFollowsTheCellsKind) {
    auto cellOf = [](CellType type) {
        Cell cell;
        cell.type = type;
        cell.number = 7;
        cell.text = type == CellType::Error ? "#N/A" : "old";
        cell.format = 3;
        return cell;
    };
    const struct {
        CellType before;
        const char* edit;
        CellType after; // None: refused, the cell unchanged
        const char* shown;
    } cases[] = {
        {CellType::None, "COM5", CellType::String, "COM5"},
        {CellType::None, "2.5", CellType::Float, "2.5"},
        {CellType::Blank, "-1", CellType::Float, "-1"},
        {CellType::String, "42", CellType::String, "42"},
        {CellType::StringFormula, "text", CellType::String, "text"},
        {CellType::Float, "3.25", CellType::Float, "3.25"},
        {CellType::Float, "fast", CellType::None, "7"},
        {CellType::FloatFormula, "8", CellType::Float, "8"},
        {CellType::Boolean, "yes", CellType::String, "yes"},
        {CellType::Error, "0", CellType::Float, "0"},
        {CellType::String, "=A1+1", CellType::FloatFormula, "=A1+1"},
        {CellType::Float, "=SUM(A1:A3)", CellType::FloatFormula, "=SUM(A1:A3)"},
        {CellType::String, "=", CellType::None, "old"},
    };
    // A numeric edit makes a Float cell, except on a String cell, where "42" stays text. A leading
    // = makes a FloatFormula, and a bare = is refused. A refused edit keeps kind and number, so
    // the Float cell edited to "fast" still shows 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        Cell cell = cellOf(c.before);
        const Cell before = cell;
        const auto committed = CommitCellText(cell, c.edit);
        if (c.after == CellType::None) {
            ASSERT_FALSE(committed);
            EXPECT_EQ(cell.type, before.type);
            EXPECT_EQ(cell.number, before.number);
        } else {
            ASSERT_TRUE(committed);
            EXPECT_EQ(cell.type, c.after);
        }
        // Every case, accepted or refused, checks the edit text afterwards and that format 3
        // survives.
        EXPECT_EQ(CellEditText(cell), c.shown);
        EXPECT_EQ(cell.format, 3) << "an edit keeps the cell's format";
    }
}

// Edit text shows the raw number, while display text applies the cell's number format, so 2
// becomes 2.00 under "0.00". A formula cell displays its value, a boolean shows TRUE, an error
// edits as its text, and a default cell edits as empty.
TEST(CellEdit, CellTextsByKind) {
    Workbook book;
    CellFormat money;
    money.numberFormat = "0.00";
    Cell cell;
    cell.setNumber(2);
    cell.format = book.formatIndex(money);
    EXPECT_EQ(CellEditText(cell), "2");
    EXPECT_EQ(CellDisplayText(book, cell), "2.00");
    cell.type = CellType::FloatFormula;
    cell.formula = "1+1";
    EXPECT_EQ(CellDisplayText(book, cell), "2.00") << "a formula shows its value";
    cell.setBoolean(true);
    EXPECT_EQ(CellDisplayText(book, cell), "TRUE");
    cell.type = CellType::ErrorFormula;
    cell.text = "#DIV/0!";
    EXPECT_EQ(CellEditText(cell), "#DIV/0!");
    EXPECT_EQ(CellEditText(Cell{}), "");
}

} // namespace
} // namespace travik::settings
