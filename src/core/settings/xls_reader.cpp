#include "core/settings/xls_reader.h"

#include "core/common/regular_file.h"
#include "core/settings/xls_formula_results.h"
#include "core/settings/xls_records.h"
#include "core/settings/xls_text_check.h"

#include <cstdio>
#include <freexl.h>

namespace travik::settings {

namespace {

using Error = WorkbookReadError;

class Handle {
public:
    ~Handle() {
        if (handle_)
            freexl_close(handle_);
    }
    const void** out() { return &handle_; }
    const void* get() const { return handle_; }

private:
    const void* handle_ = nullptr;
};

// Days from 1970-01-01 to a date of the Gregorian calendar.
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The spreadsheet's day number of a date: day 1 is 1 January 1900, which counts a 29 February.
double serialOfDate(int year, int month, int day) {
    constexpr long long kDay1899_12_30 = -25569;
    const long long days = daysFromCivil(year, unsigned(month), unsigned(day)) - kDay1899_12_30;
    return double(days < 61 ? days - 1 : days);
}

// Dates and times come as text; a spreadsheet holds them as numbers with a date format.
bool dateCell(unsigned char type, const char* text, Cell& cell, Workbook& book) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    double serial = 0;
    std::string format;
    if (type == FREEXL_CELL_DATE && std::sscanf(text, "%d-%d-%d", &year, &month, &day) == 3) {
        serial = serialOfDate(year, month, day);
        format = "yyyy-mm-dd";
    } else if (type == FREEXL_CELL_DATETIME && std::sscanf(text, "%d-%d-%d %d:%d:%d", &year, &month,
                                                           &day, &hour, &minute, &second) == 6) {
        serial = serialOfDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
        format = "yyyy-mm-dd hh:mm:ss";
    } else if (type == FREEXL_CELL_TIME &&
               std::sscanf(text, "%d:%d:%d", &hour, &minute, &second) == 3) {
        serial = (hour * 3600 + minute * 60 + second) / 86400.0;
        format = "hh:mm:ss";
    } else {
        return false;
    }
    cell.setNumber(serial);
    CellFormat shown;
    shown.numberFormat = format;
    cell.format = book.formatIndex(shown);
    return true;
}

// freexl's failures in words, for the message.
std::string openFailure(int code) {
    switch (code) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return "not a compound document";
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
    case FREEXL_CRAFTED_FILE:
        return "the compound document is damaged";
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return "no workbook in the file";
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return "the shared strings are damaged";
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return "a text in an unknown character set";
    }
    return "freexl error " + std::to_string(code);
}

// freexl leaves formula cells out; they show the value the saving program computed.
Expected<void, WorkbookReadError> addFormulaResults(const std::vector<XlsSheetFormulas>& formulas,
                                                    Sheet& sheet, std::size_t& cells,
                                                    const WorkbookReadLimits& limits) {
    for (const XlsSheetFormulas& found : formulas) {
        if (found.name != sheet.name)
            continue;
        for (const XlsFormulaCell& formula : found.cells) {
            if (formula.at.row >= kMaxRows || formula.at.column >= kMaxColumns)
                return ReadFailure(Error::BadContent,
                                   "sheet " + sheet.name + ": cell out of range");
            if (++cells > limits.maxCells)
                return ReadFailure(Error::TooLarge, "too many cells");
            sheet.cells[formula.at] = formula.cell;
        }
        return {};
    }
    return {};
}

} // namespace

Expected<Workbook, WorkbookReadError> ReadXls(const std::string& path,
                                              const WorkbookReadLimits& limits) {
    const auto bytes = ReadRegularFile(path.c_str(), limits.maxFileBytes);
    if (!bytes)
        return ReadFailure(bytes.error().missing    ? Error::Missing
                           : bytes.error().tooLarge ? Error::TooLarge
                                                    : Error::CannotOpen,
                           bytes.error().reason);
    const auto stream = xls::WorkbookStream(*bytes);
    if (!stream)
        return ReadFailure(Error::NotAWorkbook, stream.error());
    if (const auto damage = DamagedXlsTexts(*stream))
        return ReadFailure(Error::BadContent, *damage);
    auto formulas = FormulaResultsOfWorkbookStream(*stream);
    if (!formulas)
        return ReadFailure(Error::BadContent, formulas.error());
    Handle handle;
    if (const int opened = freexl_open(path.c_str(), handle.out()); opened != FREEXL_OK)
        return ReadFailure(Error::NotAWorkbook, openFailure(opened));
    unsigned int info = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED)
        return ReadFailure(Error::NotAWorkbook, "the workbook is protected by a password");
    unsigned int sheets = 0;
    if (freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return ReadFailure(Error::NotAWorkbook, "no sheets");
    if (sheets > limits.maxSheets)
        return ReadFailure(Error::TooLarge, "too many sheets");

    Workbook book;
    std::size_t cells = 0;
    for (unsigned short index = 0; index < sheets; ++index) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), index, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle.get(), index) != FREEXL_OK)
            return ReadFailure(Error::BadContent, "sheet " + std::to_string(index));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
            return ReadFailure(Error::BadContent, "sheet " + std::to_string(index));
        if (rows > unsigned(kMaxRows) || columns > kMaxColumns)
            return ReadFailure(Error::TooLarge, "sheet " + std::to_string(index));
        Sheet& sheet = book.sheets.emplace_back(Sheet{name ? name : "", {}, {}, {}});
        for (unsigned int row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle.get(), row, column, &value) != FREEXL_OK)
                    return ReadFailure(Error::BadContent, "cell " + std::to_string(column) + "," +
                                                              std::to_string(row));
                Cell cell;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell.setNumber(value.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.setNumber(value.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.setText(value.value.text_value ? value.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    if (!value.value.text_value ||
                        !dateCell(value.type, value.value.text_value, cell, book))
                        cell.setText(value.value.text_value ? value.value.text_value : "");
                    break;
                default:
                    continue;
                }
                if (++cells > limits.maxCells)
                    return ReadFailure(Error::TooLarge, "too many cells");
                sheet.cells[CellRef{int(row), int(column)}] = std::move(cell);
            }
        }
        if (auto added = addFormulaResults(*formulas, sheet, cells, limits); !added)
            return unexpected(added.error());
    }
    return book;
}

} // namespace travik::settings
