// The .xls reader on a small workbook saved by LibreOffice Calc (MS Excel 97 format, from
// config2.fods beside it) and on broken copies of it.
#include "core/settings/cell_text.h"
#include "core/settings/xls_reader.h"
#include "support/temp_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

const std::string kFixture = std::string(TRAVIK_FIXTURES_DIR) + "/workbook/config2.xls";

TEST(XlsReader, ReadsSheetsTextsNumbersAndDates) {
    auto book = ReadXls(kFixture);
    ASSERT_TRUE(book) << book.error().detail;
    ASSERT_EQ(book->sheets.size(), 2u);
    EXPECT_EQ(book->sheets[0].name, "config");
    EXPECT_EQ(book->sheets[1].name, "Note");
    const struct {
        int sheet, column, row;
        CellType type;
        const char* shown;
    } cases[] = {
        {0, 0, 0, CellType::String, "COM7"},
        {0, 1, 0, CellType::String, ";\xe7\xab\xaf\xe5\x8f\xa3\xe5\x8f\xb7"},
        {0, 0, 1, CellType::Float, "115200"},
        {0, 1, 1, CellType::Float, "2.5"},
        {0, 0, 2, CellType::Float, "2024-03-01"},
        {0, 2, 2, CellType::String, "C3"},
        {1, 0, 0, CellType::String, "Note0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const Cell* cell = book->sheets[std::size_t(c.sheet)].find(c.column, c.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, c.type);
        EXPECT_EQ(CellDisplayText(*book, *cell), c.shown);
    }
    EXPECT_EQ(book->sheets[0].find(1, 2), nullptr);
}

// Formula cells show the value the saving program computed, as in an .xlsx file.
TEST(XlsReader, FormulaCellsKeepTheirValues) {
    auto book = ReadXls(kFixture);
    ASSERT_TRUE(book) << book.error().detail;
    std::string longText;
    for (int i = 0; i < 5000; ++i)
        longText += "\xe7\xab\xaf";
    const struct {
        int column;
        CellType type;
        std::string shown;
    } cases[] = {
        {1, CellType::FloatFormula, "8"},       {2, CellType::StringFormula, "COM7"},
        {3, CellType::BooleanFormula, "TRUE"},  {4, CellType::ErrorFormula, "#DIV/0!"},
        {5, CellType::StringFormula, longText}, // beyond one record: continued
        {6, CellType::StringFormula, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const Cell* cell = book->sheets[0].find(c.column, 3);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, c.type);
        EXPECT_TRUE(cell->hasValue);
        EXPECT_EQ(CellDisplayText(*book, *cell), c.shown);
    }
}

TEST(XlsReader, BrokenFilesAreReadErrors) {
    travik::test::TempDir dir;
    const std::string good = test::fileBytes(kFixture);
    ASSERT_GT(good.size(), 1024u);
    std::string flipped = good;
    for (std::size_t i = 512; i < flipped.size(); i += 7)
        flipped[i] = char(flipped[i] ^ 0x5a);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a workbook at all"},
        {"header only", good.substr(0, 512)},
        {"half", good.substr(0, good.size() / 2)},
        {"scrambled", flipped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write(c.name, c.bytes);
        EXPECT_FALSE(ReadXls((dir / c.name).string()));
    }
    auto missing = ReadXls((dir / "missing.xls").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, WorkbookReadError::Missing);
}

} // namespace
} // namespace travik::settings
