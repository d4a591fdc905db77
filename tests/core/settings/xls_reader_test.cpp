// The .xls reader on a small workbook saved by LibreOffice Calc (MS Excel 97 format, from
// config2.fods beside it) and on broken copies of it.
#include "core/settings/cell_text.h"
#include "core/settings/xls_reader.h"
#include "core/settings/xls_text_check.h"
#include "support/temp_dir.h"
#include "zip_parts.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// The workbook saved from config2.fods, read by path from under TRAVIK_FIXTURES_DIR.
const std::string kFixture = std::string(TRAVIK_FIXTURES_DIR) + "/workbook/config2.xls";

// Sheets come in file order. find takes a column, then a row, both from 0. A float cell with a
// date format shows as a date, and a cell with nothing in it gives nullptr.
TEST(XlsReader, ReadsSheetsTextsNumbersAndDates) {
    auto book = ReadXls(kFixture);
    ASSERT_TRUE(book) << book.error().detail.en;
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
    // Row 3 holds a formula in each of columns 1 to 6, giving a number, texts, a boolean and an
    // error, each with the value stored when the file was saved.
    auto book = ReadXls(kFixture);
    ASSERT_TRUE(book) << book.error().detail.en;
    std::string longText;
    // 5000 copies of a three-byte sequence make 15000 bytes.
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

// Each damaged copy only has to fail to read; only a missing file is checked for its error kind.
TEST(XlsReader, BrokenFilesAreReadErrors) {
    travik::test::TempDir dir;
    const std::string good = test::fileBytes(kFixture);
    ASSERT_GT(good.size(), 1024u);
    std::string flipped = good;
    // Flips every seventh byte from offset 512 on, leaving the first 512 bytes, the same bytes as
    // the header-only case, as they were.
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

// Record layout: a 16-bit id and a 16-bit data length, both low byte first, then the data.
std::string record(std::uint16_t id, const std::string& data) {
    std::string bytes{char(id & 0xFF), char(id >> 8), char(data.size() & 0xFF),
                      char(data.size() >> 8)};
    return bytes + data;
}

// Low byte first, as every field in these records is.
std::string u16Bytes(std::uint16_t value) {
    return {char(value & 0xFF), char(value >> 8)};
}

// A text of one-byte characters after its width flag.
std::string narrow(const std::string& text) {
    // Width flag 0 means one byte per character; the wide continue case below uses 1, two bytes
    // per character.
    return std::string(1, '\0') + text;
}

// A workbook stream of BIFF8 records: the workbook's BOF, the given records and its EOF.
std::string workbookStream(const std::string& records) {
    // The BOF data is two 16-bit fields and 12 zero bytes, 16 bytes in all, and the EOF record
    // 0x000A has no data.
    const std::string bof = u16Bytes(0x0600) + u16Bytes(0x0005) + std::string(12, '\0');
    return record(0x0809, bof) + records + record(0x000A, "");
}

// Shared strings: a total and a unique count, then the strings as given.
std::string sst(std::uint32_t unique, const std::string& strings) {
    // The total and unique counts both take the given value, each as 4 bytes low byte first.
    std::string counts;
    for (std::uint32_t value : {unique, unique})
        for (int shift = 0; shift < 32; shift += 8)
            counts += char((value >> shift) & 0xFF);
    return record(0x00FC, counts + strings);
}

// Texts that claim more than their records hold mark the file as damaged.
TEST(XlsTexts, ATextLongerThanItsRecordIsDamage) {
    // Six zero bytes, then a name length of 2, a width flag of 0 and S1, exactly filling the
    // record.
    const std::string sheetName = record(0x0085, std::string(6, '\0') + std::string("\x02\0S1", 4));
    // Damage is a length claiming more than is left: 0x32 characters for a two-character name, 2
    // strings counted but 1 given, 4 characters with only 2 and no continue record, a cell text of
    // 10 with 3 bytes, and a format of 9 with 1. A continue record 0x003C holding the rest makes a
    // 4-character string whole, and its part starts with its own width flag.
    const struct {
        const char* name;
        std::string records;
        bool damaged;
    } cases[] = {
        {"whole", sheetName + sst(1, u16Bytes(2) + narrow("ab")), false},
        {"sheet name beyond its record",
         record(0x0085, std::string(6, '\0') + std::string("\x32\0S1", 4)), true},
        {"fewer shared strings than counted", sst(2, u16Bytes(2) + narrow("ab")), true},
        {"a shared string continued",
         sst(1, u16Bytes(4) + narrow("ab")) + record(0x003C, narrow("cd")), false},
        {"a shared string continued wide",
         sst(1, u16Bytes(4) + narrow("ab")) + record(0x003C, std::string("\x01c\0d\0", 5)), false},
        {"a shared string cut short", sst(1, u16Bytes(4) + narrow("ab")), true},
        {"a cell text beyond its record",
         record(0x0204, std::string(6, '\0') + u16Bytes(10) + narrow("abc")), true},
        {"a number format beyond its record",
         record(0x041E, u16Bytes(164) + u16Bytes(9) + narrow("#")), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DamagedXlsTexts(workbookStream(c.records)).has_value(), c.damaged) << c.name;
}

} // namespace
} // namespace travik::settings
