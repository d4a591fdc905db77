// The .xls readers on any workbook stream: records of any length, offsets anywhere and texts
// cut short never take them outside the bytes; every formula cell comes with its value, and
// every text is well-formed.
#include "core/common/text_encoding.h"
#include "core/settings/xls_formula_results.h"
#include "core/settings/xls_reader.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using travik::test::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik;
    using namespace travik::settings;
    const auto sheets =
        FormulaResultsOfWorkbookStream(std::string_view(reinterpret_cast<const char*>(data), size));
    if (const auto book =
            ReadXlsStream(std::string_view(reinterpret_cast<const char*>(data), size)))
        for (const Sheet& sheet : book->sheets) {
            Require(IsUtf8(sheet.name));
            for (const auto& [at, cell] : sheet.cells)
                Require(IsUtf8(cell.text));
        }
    if (!sheets)
        return 0;
    for (const XlsSheetFormulas& sheet : *sheets) {
        Require(IsUtf8(sheet.name));
        for (const XlsFormulaCell& found : sheet.cells) {
            Require(found.cell.isFormula() && found.cell.hasValue);
            Require(IsUtf8(found.cell.text));
            Require(found.at.row < 65536 && found.at.column < 65536);
        }
    }
    return 0;
}
