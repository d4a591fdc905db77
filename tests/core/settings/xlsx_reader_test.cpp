// The .xlsx reader on files libxlsxwriter writes and on packages made by hand, good and bad.
#include "core/settings/cell_text.h"
#include "core/settings/xlsx_reader.h"
#include "support/temp_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace travik::settings {
namespace {

using test::xlsxWithSheet;

// Looks up a cell by zero-based sheet index, then column, then row. When the sheet has no cell
// there, it returns one shared default-constructed Cell, so a test can check the type or text of
// an absent cell without a null check. A sheet index past the end throws std::out_of_range from
// at().
const Cell& cellAt(const Workbook& book, int sheet, int column, int row) {
    static const Cell none;
    const Cell* cell = book.sheets.at(std::size_t(sheet)).find(column, row);
    return cell ? *cell : none;
}

// A workbook written by libxlsxwriter itself, with every kind of value it can write.
std::string writtenByLibxlsxwriter(const travik::test::TempDir& dir, bool constantMemory) {
    const std::string path = (dir / "made.xlsx").string();
    lxw_workbook_options options = {};
    // With constant_memory set, libxlsxwriter writes strings inline in the sheet instead of into
    // the shared strings part, so one set of calls gives both layouts for the reader.
    options.constant_memory = constantMemory;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    lxw_worksheet* ports = workbook_add_worksheet(book, "Ports");
    // This sheet gets no cells, to check that a sheet with an empty cell list still comes back
    // with its name.
    workbook_add_worksheet(book, "Empty");
    lxw_format* twoPlaces = workbook_add_format(book);
    format_set_num_format(twoPlaces, "0.00");
    lxw_format* date = workbook_add_format(book);
    // Built-in number format 14 is a date format, so the number written with it at B4 must be
    // shown as a date rather than as a plain number.
    format_set_num_format_index(date, 14);
    // libxlsxwriter takes the row before the column, while cellAt and the cases below take the
    // column before the row.
    worksheet_write_string(ports, 0, 0, "COM5", nullptr);
    // The \x01 byte may not appear as text in XML, so the writer has to escape it and the reader
    // has to restore it for the string to compare equal.
    worksheet_write_string(ports, 0, 1,
                           "\xe7\xab\xaf\xe5\x8f\xa3 A\x01"
                           "B",
                           nullptr);
    worksheet_write_number(ports, 1, 0, 115200, nullptr);
    worksheet_write_number(ports, 1, 1, 2.5, twoPlaces);
    worksheet_write_boolean(ports, 2, 0, 1, nullptr);
    // Only the formula's cached result is stored with it, so the reader must show 230400 without
    // evaluating anything and keep the formula text without its leading "=".
    worksheet_write_formula_num(ports, 2, 1, "=A2*2", nullptr, 230400);
    worksheet_write_formula_str(ports, 3, 0, "=A1&\"x\"", nullptr, "COM5x");
    worksheet_write_number(ports, 3, 1, 45352, date);
    // Row 1048575 and column 16383 are the last an .xlsx sheet allows, so this is the bottom-right
    // corner cell.
    worksheet_write_string(ports, 1048575, 16383, "corner", nullptr);
    // EXPECT rather than ASSERT, because gtest's fatal assertions only work in functions returning
    // void.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return test::fileBytes(path);
}

TEST(XlsxReader, ReadsEveryKindOfCellLibxlsxwriterWrites) {
    for (bool constantMemory : {false, true}) {
        SCOPED_TRACE(constantMemory ? "inline strings" : "shared strings");
        travik::test::TempDir dir;
        auto book = ReadXlsx(writtenByLibxlsxwriter(dir, constantMemory));
        ASSERT_TRUE(book) << book.error().detail.en;
        ASSERT_EQ(book->sheets.size(), 2u);
        EXPECT_EQ(book->sheets[0].name, "Ports");
        EXPECT_EQ(book->sheets[1].name, "Empty");
        EXPECT_TRUE(book->sheets[1].cells.empty());

        // Each case gives the column, row, expected type and the text CellDisplayText produces
        // through the workbook's number formats.
        const struct {
            int column, row;
            CellType type;
            const char* shown;
        } cases[] = {
            {0, 0, CellType::String, "COM5"},
            {1, 0, CellType::String,
             "\xe7\xab\xaf\xe5\x8f\xa3 A\x01"
             "B"},
            {0, 1, CellType::Float, "115200"},
            {1, 1, CellType::Float, "2.50"},
            {0, 2, CellType::Boolean, "TRUE"},
            {1, 2, CellType::FloatFormula, "230400"},
            {0, 3, CellType::StringFormula, "COM5x"},
            {1, 3, CellType::Float, "3/1/2024"},
            {16383, 1048575, CellType::String, "corner"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.shown);
            const Cell& cell = cellAt(*book, 0, c.column, c.row);
            EXPECT_EQ(cell.type, c.type);
            EXPECT_EQ(CellDisplayText(*book, cell), c.shown);
        }
        // Stored formulas lose their leading "=" but keep everything else, including the quotes
        // inside.
        EXPECT_EQ(cellAt(*book, 0, 1, 2).formula, "A2*2");
        EXPECT_EQ(cellAt(*book, 0, 0, 3).formula, "A1&\"x\"");
    }
}

TEST(XlsxReader, ReadsErrorsRichTextPrefixesAndCellsWithoutReferences) {
    // The first cell has an explicit reference and the later ones do not, so each takes the next
    // column in its row. The second row element has no r attribute, so it becomes the row after
    // row 2 (index 2). The s="99" style index has no style sheet behind it and must not stop the
    // read.
    const std::string sheet =
        R"(<row r="2"><c r="A2" t="e"><v>#DIV/0!</v></c><c t="e"><f>1/0</f><v>#DIV/0!</v></c>)"
        R"(<c t="s"><v>0</v></c><c><f>SUM(A1:A3)</f></c><c s="99"><v>1.5</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t xml:space="preserve"> x </t></is></c>)"
        R"(<c t="b"><f>TRUE()</f><v>1</v></c><c t="str"><v>plain</v></c></row>)";
    // One rich-text item: its runs are joined, the phonetic rPh run is left out and the _x000D_
    // escape becomes a carriage return, which gives "Bold part\r" at C2.
    const std::string strings =
        R"(<si><r><t>Bold</t></r><r><t xml:space="preserve"> part_x000D_</t></r>)"
        R"(<rPh><t>phonetic</t></rPh></si>)";
    auto book = ReadXlsx(xlsxWithSheet(sheet, strings));
    ASSERT_TRUE(book) << book.error().detail.en;
    const struct {
        int column, row;
        CellType type;
        const char* edit;
    } cases[] = {
        {0, 1, CellType::Error, "#DIV/0!"},       {1, 1, CellType::ErrorFormula, "#DIV/0!"},
        {2, 1, CellType::String, "Bold part\r"},  {3, 1, CellType::FloatFormula, "=SUM(A1:A3)"},
        {4, 1, CellType::Float, "1.5"},           {0, 2, CellType::String, " x "},
        {1, 2, CellType::BooleanFormula, "TRUE"}, {2, 2, CellType::String, "plain"},
    };
    // CellEditText gives the formula with "=" for the SUM cell, but the cached value for the error
    // and boolean formula cells, as these cases expect.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        const Cell& cell = cellAt(*book, 0, c.column, c.row);
        EXPECT_EQ(cell.type, c.type);
        EXPECT_EQ(CellEditText(cell), c.edit);
    }

    // Every element carries an x: prefix bound to the spreadsheet namespace, so the reader has to
    // match elements by namespace and not by their literal names. B1 is column 1, row 0.
    const std::string prefixed =
        R"(<?xml version="1.0"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<x:sheetData><x:row r="1"><x:c r="B1"><x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>)";
    // xlsxWithSheet always wraps its argument in an unprefixed worksheet element, so its other
    // parts are copied out and only the sheet part is replaced.
    std::string package = xlsxWithSheet("");
    auto parts = std::map<std::string, std::string>{
        {"_rels/.rels", test::partOf(package, "_rels/.rels")},
        {"xl/workbook.xml", test::partOf(package, "xl/workbook.xml")},
        {"xl/_rels/workbook.xml.rels", test::partOf(package, "xl/_rels/workbook.xml.rels")},
        {"xl/sharedStrings.xml", test::partOf(package, "xl/sharedStrings.xml")},
        {"xl/worksheets/sheet1.xml", prefixed}};
    auto other = ReadXlsx(test::zipOf(parts));
    ASSERT_TRUE(other) << other.error().detail.en;
    EXPECT_EQ(cellAt(*other, 0, 1, 0).number, 7);
}

TEST(XlsxReader, NumberFormatsComeFromTheStyleSheetByTheirIds) {
    // A cell's s attribute selects an xf entry, and that entry names a number format. 164 is the
    // custom "0.000" and 2 is the built-in "0.00". 999 is defined nowhere and falls back to plain
    // display. s="9" points past the five entries and also shows plainly.
    const std::string styles =
        R"(<numFmts><numFmt numFmtId="164" formatCode="0.000"/></numFmts>)"
        R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/>)"
        R"(<xf numFmtId="2"/><xf numFmtId="999"/><xf numFmtId="164"/></cellXfs>)";
    const std::string sheet =
        R"(<row r="1"><c r="A1" s="1"><v>1.5</v></c><c r="B1" s="2"><v>1.5</v></c>)"
        R"(<c r="C1" s="3"><v>1.5</v></c><c r="D1" s="4"><v>1.5</v></c>)"
        R"(<c r="E1" s="9"><v>1.5</v></c></row>)";
    auto book = ReadXlsx(xlsxWithSheet(sheet, "", styles));
    ASSERT_TRUE(book) << book.error().detail.en;
    const char* shown[] = {"1.500", "1.50", "1.5", "1.500", "1.5"};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(CellDisplayText(*book, cellAt(*book, 0, column, 0)), shown[column]) << column;
    // A1 and D1 reach format 164 through different xf entries (1 and 4), yet they must share one
    // workbook format.
    EXPECT_EQ(cellAt(*book, 0, 0, 0).format, cellAt(*book, 0, 3, 0).format)
        << "one format for each number format the sheet uses";
}

TEST(XlsxReader, MalformedPackagesAreReadErrors) {
    const std::string good = xlsxWithSheet(R"(<row r="1"><c r="A1"><v>1</v></c></row>)");
    // Rebuilds the good package from its five parts. It then replaces the named part with the
    // given bytes, or leaves the part out when the bytes are empty.
    auto with = [&good](const std::string& name, const std::string& bytes) {
        std::map<std::string, std::string> parts;
        for (const char* part : {"_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                                 "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"})
            parts[part] = test::partOf(good, part);
        if (bytes.empty())
            parts.erase(name);
        else
            parts[name] = bytes;
        return test::zipOf(parts);
    };
    // Wraps the given cell XML in row 1 of an otherwise valid package.
    auto cell = [](const std::string& xml) {
        return xlsxWithSheet("<row r=\"1\">" + xml + "</row>");
    };
    // These limits are small enough that three cells, or a sheet part of about 5000 bytes, go past
    // them. The other cases pass {} and get the default limits.
    WorkbookReadLimits small;
    small.maxCells = 2;
    small.maxPartBytes = 4096;
    // A missing workbook part means the bytes are not a workbook at all, while a missing sheet
    // part is a MissingPart error. A row without r after row 1048576 counts as row 1048577, one
    // past the last, so it fails just as an explicit A1048577 does.
    const struct {
        const char* name;
        std::string bytes;
        WorkbookReadError::Kind kind;
        WorkbookReadLimits limits;
    } cases[] = {
        {"empty", "", WorkbookReadError::NotAWorkbook, {}},
        {"text", "hello, this is not a workbook", WorkbookReadError::NotAWorkbook, {}},
        {"truncated", good.substr(0, good.size() / 2), WorkbookReadError::NotAWorkbook, {}},
        {"no workbook", with("xl/workbook.xml", ""), WorkbookReadError::NotAWorkbook, {}},
        {"no sheet part", with("xl/worksheets/sheet1.xml", ""), WorkbookReadError::MissingPart, {}},
        {"bad xml", with("xl/workbook.xml", "<workbook><sheets>"), WorkbookReadError::BadXml, {}},
        {"bad rels", with("xl/_rels/workbook.xml.rels", "<<"), WorkbookReadError::BadXml, {}},
        {"no such string",
         cell(R"(<c r="A1" t="s"><v>5</v></c>)"),
         WorkbookReadError::BadContent,
         {}},
        {"row 0", cell(R"(<c r="A0"><v>1</v></c>)"), WorkbookReadError::BadContent, {}},
        {"column beyond XFD",
         cell(R"(<c r="XFE1"><v>1</v></c>)"),
         WorkbookReadError::BadContent,
         {}},
        {"row beyond the last",
         cell(R"(<c r="A1048577"><v>1</v></c>)"),
         WorkbookReadError::BadContent,
         {}},
        {"row counted past the last",
         xlsxWithSheet(R"(<row r="1048576"><c><v>1</v></c></row><row><c><v>2</v></c></row>)"),
         WorkbookReadError::BadContent,
         {}},
        {"digits first", cell(R"(<c r="1A"><v>1</v></c>)"), WorkbookReadError::BadContent, {}},
        {"row number",
         xlsxWithSheet(R"(<row r="-3"><c><v>1</v></c></row>)"),
         WorkbookReadError::BadContent,
         {}},
        {"not a number", cell(R"(<c r="A1"><v>abc</v></c>)"), WorkbookReadError::BadContent, {}},
        {"not a boolean",
         cell(R"(<c r="A1" t="b"><v>7</v></c>)"),
         WorkbookReadError::BadContent,
         {}},
        {"unknown type",
         cell(R"(<c r="A1" t="q"><v>1</v></c>)"),
         WorkbookReadError::BadContent,
         {}},
        {"too many cells", cell(R"(<c><v>1</v></c><c><v>2</v></c><c><v>3</v></c>)"),
         WorkbookReadError::TooLarge, small},
        {"part too large", cell("<c><v>" + std::string(5000, '1') + "</v></c>"),
         WorkbookReadError::TooLarge, small},
    };
    // Every case must fail, and with exactly its kind; the English detail is printed when the kind
    // differs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto book = ReadXlsx(c.bytes, c.limits);
        ASSERT_FALSE(book);
        EXPECT_EQ(book.error().kind, c.kind) << book.error().detail.en;
    }
}

} // namespace
} // namespace travik::settings
