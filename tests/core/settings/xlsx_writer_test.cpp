// Workbooks written with libxlsxwriter and read back, the configuration template above all.
#include "core/settings/cell_text.h"
#include "core/settings/config_template.h"
#include "core/settings/xlsx_reader.h"
#include "core/settings/xlsx_writer.h"
#include "support/temp_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// Returns one shared default Cell when the sheet has nothing at that column and row, so absent
// cells compare as default values.
const Cell& cellAt(const Workbook& book, int sheet, int column, int row) {
    static const Cell none;
    const Cell* cell = book.sheets.at(std::size_t(sheet)).find(column, row);
    return cell ? *cell : none;
}

// Keeps the raw package bytes, so a test can search its XML parts, next to the workbook parsed
// back from them.
struct Written {
    std::string bytes;
    Workbook book;
};

// Writes with WriteXlsx into a temporary file, reads the file's bytes and parses them with
// ReadXlsx. Failures are reported with EXPECT so the function can still return a value. If the
// read fails, book stays default-constructed and the caller's ASSERT on the sheet count stops the
// test. The bytes are read before the TempDir goes out of scope.
Written writeAndRead(const Workbook& book) {
    travik::test::TempDir dir;
    const std::string path = (dir / "book.xlsx").string();
    auto written = WriteXlsx(book, path);
    EXPECT_TRUE(written) << (written ? "" : written.error().en);
    Written result{test::fileBytes(path), {}};
    auto read = ReadXlsx(result.bytes);
    EXPECT_TRUE(read) << (read ? "" : read.error().detail.en);
    if (read)
        result.book = std::move(*read);
    return result;
}

TEST(XlsxWriter, EveryKindOfCellComesBack) {
    Workbook book = Workbook::fresh();
    Sheet& sheet = book.sheets[0];
    // The format goes through formatIndex, which returns the index that a cell stores in its
    // format field.
    CellFormat percent;
    percent.numberFormat = "0.0%";
    sheet.at(0, 0).setText("\xe4\xb8\xad text");
    sheet.at(1, 0).setNumber(0.25);
    sheet.at(1, 0).format = book.formatIndex(percent);
    sheet.at(2, 0).setBoolean(false);
    // setFormula stores no cached result, so this formula comes back shown as "0".
    sheet.at(3, 0).setFormula("B1*2");
    Cell& cached = sheet.at(4, 0);
    cached.type = CellType::StringFormula;
    cached.formula = "A1";
    cached.text = "\xe4\xb8\xad text";
    // An error-formula cell comes back as a StringFormula whose shown text is the cached error
    // value, as the last case expects.
    Cell& error = sheet.at(5, 0);
    error.type = CellType::ErrorFormula;
    error.formula = "1/0";
    error.text = "#DIV/0!";
    // The sheet addSheet creates comes back named "Sheet2"; the cell at column 18, row 498 checks
    // a position far from A1 on a second sheet.
    book.addSheet().at(18, 498).setNumber(-7);

    const Workbook back = writeAndRead(book).book;
    ASSERT_EQ(back.sheets.size(), 2u);
    EXPECT_EQ(back.sheets[1].name, "Sheet2");
    const struct {
        int column;
        CellType type;
        const char* shown;
    } cases[] = {
        {0, CellType::String, "\xe4\xb8\xad text"},
        {1, CellType::Float, "25.0%"},
        {2, CellType::Boolean, "FALSE"},
        {3, CellType::FloatFormula, "0"},
        {4, CellType::StringFormula, "\xe4\xb8\xad text"},
        {5, CellType::StringFormula, "#DIV/0!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(cellAt(back, 0, c.column, 0).type, c.type);
        EXPECT_EQ(CellDisplayText(back, cellAt(back, 0, c.column, 0)), c.shown);
    }
    EXPECT_EQ(cellAt(back, 0, 3, 0).formula, "B1*2");
    EXPECT_EQ(cellAt(back, 1, 18, 498).number, -7);
}

TEST(XlsxWriter, TheTemplateHasItsSheetsCellsAndFormats) {
    Workbook book = Workbook::fresh();
    ApplyConfigTemplate(book);
    const Written written = writeAndRead(book);
    const Workbook& back = written.book;
    ASSERT_EQ(back.sheets.size(), 4u);
    EXPECT_EQ(back.sheets[0].name, "config");
    EXPECT_EQ(back.sheets[1].name, "HEX String");
    EXPECT_EQ(back.sheets[2].name, "ASC String");
    EXPECT_EQ(back.sheets[3].name, "Note");

    // Each case checks a cell's type and the text CellEditText gives, compared byte for byte as
    // UTF-8. The Blank cases are positions inside the template's range that hold no value.
    const struct {
        int sheet, column, row;
        CellType type;
        const char* text;
    } cases[] = {
        {0, 0, 0, CellType::String, "COM6"},
        {0, 1, 0, CellType::String, ";\xe7\xab\xaf\xe5\x8f\xa3\xe5\x8f\xb7"},
        {0, 1, 1, CellType::String, "\xe5\xa4\x87\xe7\x94\xa8\xe7\xab\xaf\xe5\x8f\xa3\xe5\x8f\xb7"},
        {0, 0, 2, CellType::String, "Custom"},
        {0, 0, 3, CellType::String, "None"},
        {0, 0, 4, CellType::Float, "1"},
        {0, 1, 4, CellType::String, ";\xe5\x81\x9c\xe6\xad\xa2\xe4\xbd\x8d"},
        {0, 0, 9, CellType::Float, "460800"},
        {0, 0, 12, CellType::Float, "278"},
        {0, 0, 15, CellType::Float, "863"},
        {0, 0, 22, CellType::Float, "150"},
        {0, 0, 23, CellType::Float, "0"},
        {0, 0, 24, CellType::String, "Send String Demo"},
        {0, 0, 25, CellType::String, "A0 A1 10 12"},
        {0, 0, 26, CellType::String, "2"},
        {0, 1, 26, CellType::String, ";1"},
        {0, 1, 325, CellType::String, ";300"},
        {0, 2, 0, CellType::Blank, ""},
        {0, 4, 326, CellType::Blank, ""},
        {1, 0, 0, CellType::String, "0"},
        {1, 0, 299, CellType::String, "299"},
        {2, 0, 0, CellType::String, "Edit0"},
        {2, 0, 299, CellType::String, "Edit299"},
        {3, 0, 299, CellType::String, "Note299"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheet) + " " + c.text);
        const Cell& cell = cellAt(back, c.sheet, c.column, c.row);
        EXPECT_EQ(cell.type, c.type);
        EXPECT_EQ(CellEditText(cell), c.text);
    }
    // Column F (index 5) and row 328 (index 327) lie outside A1:E327, so no cell exists there. On
    // the second sheet, row 301 is a formatted blank while row 328 is absent.
    EXPECT_EQ(back.sheets[0].find(5, 0), nullptr);
    EXPECT_EQ(back.sheets[0].find(0, 327), nullptr);
    EXPECT_EQ(cellAt(back, 1, 0, 300).type, CellType::Blank) << "formatted, without a value";
    EXPECT_EQ(back.sheets[1].find(0, 327), nullptr);

    // Column A 3750/256 characters wide and row 3 375/20 points high on every sheet, the
    // range A1:E327 left and centred in blue 14-point type.
    for (int sheet = 1; sheet <= 4; ++sheet) {
        // Part names count sheets from 1, while back.sheets counts from 0.
        const std::string xml =
            test::partOf(written.bytes, "xl/worksheets/sheet" + std::to_string(sheet) + ".xml");
        EXPECT_NE(xml.find(R"(<col min="1" max="1" width="15.42578125" customWidth="1"/>)"),
                  std::string::npos)
            << sheet;
        EXPECT_NE(xml.find(R"(<row r="3" spans="1:5" ht="18.75" customHeight="1">)"),
                  std::string::npos)
            << sheet;
    }
    const std::string styles = test::partOf(written.bytes, "xl/styles.xml");
    // Matching size and colour as one string checks that they sit in the same font entry.
    EXPECT_NE(styles.find(R"(<sz val="14"/><color rgb="FF0000FF"/>)"), std::string::npos);
    EXPECT_NE(styles.find(R"(<alignment horizontal="left" vertical="center"/>)"),
              std::string::npos);
}

TEST(XlsxWriter, TheTemplateOverAWorkbookKeepsWhatItDoesNotName) {
    // Starts from two sheets of its own. The template renames them and adds the other two. It
    // overwrites only the cells it names: A1 becomes COM6, and A1 of the second sheet becomes "0".
    // Everything else stays, including the text at C5, the number at G400 beyond the template's
    // range and the formula on the second sheet.
    Workbook book;
    book.sheets.push_back(Sheet{"Mine", {}, {}, {}});
    book.sheets.push_back(Sheet{"Other", {}, {}, {}});
    book.sheets[0].at(2, 4).setText("kept");
    book.sheets[0].at(6, 399).setNumber(7);
    book.sheets[0].at(0, 0).setText("replaced");
    book.sheets[1].at(1, 0).setFormula("A1");
    ApplyConfigTemplate(book);

    const Workbook back = writeAndRead(book).book;
    ASSERT_EQ(back.sheets.size(), 4u);
    EXPECT_EQ(back.sheets[0].name, "config");
    EXPECT_EQ(back.sheets[1].name, "HEX String");
    EXPECT_EQ(CellEditText(cellAt(back, 0, 2, 4)), "kept");
    EXPECT_EQ(cellAt(back, 0, 6, 399).number, 7);
    EXPECT_EQ(CellEditText(cellAt(back, 0, 0, 0)), "COM6");
    EXPECT_EQ(cellAt(back, 1, 1, 0).formula, "A1");
    EXPECT_EQ(CellEditText(cellAt(back, 1, 0, 0)), "0");
    EXPECT_EQ(CellEditText(cellAt(back, 3, 0, 0)), "Note0");
}

// Three failures: the target folder does not exist, a sheet name contains square brackets (which
// Excel forbids in sheet names), and two sheets share one name. Each call must return a falsy
// result.
TEST(XlsxWriter, AFileThatCannotBeWrittenOrABadSheetNameIsAFailure) {
    travik::test::TempDir dir;
    EXPECT_FALSE(WriteXlsx(Workbook::fresh(), (dir / "missing" / "x.xlsx").string()));
    Workbook book;
    book.sheets.push_back(Sheet{"a[1]", {}, {}, {}});
    EXPECT_FALSE(WriteXlsx(book, (dir / "x.xlsx").string()));
    book.sheets[0].name = "Same";
    book.sheets.push_back(Sheet{"Same", {}, {}, {}});
    EXPECT_FALSE(WriteXlsx(book, (dir / "y.xlsx").string()));
}

} // namespace
} // namespace travik::settings
