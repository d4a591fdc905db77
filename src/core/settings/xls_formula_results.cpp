#include "core/settings/xls_formula_results.h"

#include "core/common/text_encoding.h"
#include "core/settings/workbook_read_texts.h"
#include "core/settings/xls_records.h"

#include <cstring>

namespace travik::settings {

namespace {

using namespace xls;

constexpr std::uint8_t kWorksheet = 0;

// The text of a STRING record with the CONTINUE records after it. BIFF5 texts are 8-bit in the
// workbook's code page; they are taken as Latin-1.
std::string stringResult(std::string_view stream, const Record& record, bool biff8) {
    const std::string_view data = record.data;
    if (data.size() < 2)
        return {};
    std::size_t left = u16(data, 0);
    std::string utf16;
    if (!biff8) {
        AppendCharacters(utf16, data.substr(2), false, left);
        return ToUtf8(utf16, TextEncoding::Utf16LE);
    }
    if (data.size() < 3)
        return {};
    AppendCharacters(utf16, data.substr(3), (data[2] & 1) != 0, left);
    // A long text goes on in CONTINUE records, each starting with its own width flag.
    for (auto next = recordAt(stream, record.next);
         left > 0 && next && next->id == kContinue && !next->data.empty();
         next = recordAt(stream, next->next))
        AppendCharacters(utf16, next->data.substr(1), (next->data[0] & 1) != 0, left);
    return ToUtf8(utf16, TextEncoding::Utf16LE);
}

// The cached result of a FORMULA record. A text result is in the STRING record that follows
// it, after any records of a shared or array formula.
std::optional<XlsFormulaCell> formulaCell(std::string_view stream, const Record& record,
                                          bool biff8) {
    const std::string_view data = record.data;
    if (data.size() < 14)
        return std::nullopt;
    XlsFormulaCell result;
    result.at = CellRef{u16(data, 0), u16(data, 2)};
    Cell& cell = result.cell;
    const std::string_view value = data.substr(6, 8);
    if (u16(value, 6) != 0xFFFF) {
        cell.type = CellType::FloatFormula;
        std::memcpy(&cell.number, value.data(), sizeof cell.number);
        return result;
    }
    switch (std::uint8_t(value[0])) {
    case 0: // text, in the STRING record
        cell.type = CellType::StringFormula;
        for (auto next = recordAt(stream, record.next);
             next && next->id != kFormula && next->id != kEof;
             next = recordAt(stream, next->next)) {
            if (next->id == kString) {
                cell.text = stringResult(stream, *next, biff8);
                break;
            }
        }
        break;
    case 1:
        cell.type = CellType::BooleanFormula;
        cell.number = value[2] != 0 ? 1 : 0;
        break;
    case 2:
        cell.type = CellType::ErrorFormula;
        cell.text = ErrorText(std::uint8_t(value[2]));
        break;
    default: // an empty text
        cell.type = CellType::StringFormula;
        break;
    }
    return result;
}

struct SheetEntry {
    std::string name;
    std::size_t offset = 0;
};

std::optional<SheetEntry> sheetEntry(const Record& record, bool biff8) {
    const std::string_view data = record.data;
    if (data.size() < 8 || std::uint8_t(data[5]) != kWorksheet)
        return std::nullopt;
    std::size_t left = std::uint8_t(data[6]);
    std::string utf16;
    if (biff8)
        AppendCharacters(utf16, data.substr(8), (data[7] & 1) != 0, left);
    else
        AppendCharacters(utf16, data.substr(7), false, left);
    return SheetEntry{ToUtf8(utf16, TextEncoding::Utf16LE), u32(data, 0)};
}

} // namespace

Expected<std::vector<XlsSheetFormulas>, LocalizedString>
FormulaResultsOfWorkbookStream(std::string_view stream) {
    const auto first = recordAt(stream, 0);
    if (!first || first->id != kBof || first->data.size() < 2)
        return unexpected(ToLocalizedString(texts::kStreamNotAWorkbook));
    const bool biff8 = u16(first->data, 0) == kBiff8;

    std::vector<SheetEntry> entries;
    auto record = recordAt(stream, first->next);
    for (; record && record->id != kEof; record = recordAt(stream, record->next))
        if (record->id == kBoundSheet)
            if (auto entry = sheetEntry(*record, biff8))
                entries.push_back(std::move(*entry));
    if (!record)
        return unexpected(ToLocalizedString(texts::kStreamCutShort));

    std::vector<XlsSheetFormulas> sheets;
    for (const SheetEntry& entry : entries) {
        XlsSheetFormulas& sheet = sheets.emplace_back(XlsSheetFormulas{entry.name, {}});
        auto bof = recordAt(stream, entry.offset);
        if (!bof || bof->id != kBof)
            return unexpected(texts::SheetMisplaced(entry.name));
        // A chart embedded in the sheet is a substream of its own, from its BOF to its EOF.
        int depth = 1;
        auto at = recordAt(stream, bof->next);
        for (; at; at = recordAt(stream, at->next)) {
            if (at->id == kBof)
                ++depth;
            else if (at->id == kEof && --depth == 0)
                break;
            else if (at->id == kFormula && depth == 1)
                if (auto cell = formulaCell(stream, *at, biff8))
                    sheet.cells.push_back(std::move(*cell));
        }
        if (!at)
            return unexpected(texts::SheetCutShort(entry.name));
    }
    return sheets;
}

} // namespace travik::settings
