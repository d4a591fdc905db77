// Any bytes given to the .xlsx reader give a workbook or a read error; a workbook's cells lie
// in a sheet's range, name a format it has, and show as text.
//
// Input starting with 'P' is not a package but the parts of one, separated by '\x01': the
// sheet data, the shared string items and the style sheet, put into a fresh package here, so
// that mutations reach the XML past the package's checksums. Any other input is a package.
#include "../zip_parts.h"
#include "core/settings/cell_text.h"
#include "core/settings/xlsx_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string packageOfParts(std::string_view text) {
    std::string parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = text.find('\x01');
        parts[i] = std::string(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return travik::settings::test::xlsxWithSheet(parts[0], parts[1], parts[2]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik::settings;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string package =
        input.starts_with('P') ? packageOfParts(input.substr(1)) : std::string(input);
    WorkbookReadLimits limits;
    limits.maxPartBytes = std::size_t(4) << 20;
    limits.maxCells = 100'000;
    auto book = ReadXlsx(package, limits);
    if (!book)
        return 0;
    for (const Sheet& sheet : book->sheets) {
        for (const auto& [at, cell] : sheet.cells) {
            if (at.row < 0 || at.row >= kMaxRows || at.column < 0 || at.column >= kMaxColumns)
                std::abort();
            if (cell.format < 0 || std::size_t(cell.format) >= book->formats.size())
                std::abort();
            CellDisplayText(*book, cell);
            CellEditText(cell);
        }
    }
    return 0;
}
