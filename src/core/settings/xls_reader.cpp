/*
 * Reads an .xls workbook stream into a Workbook in passes over the same bytes. A text-damage check
 * runs first, then a walk that collects each sheet's cached formula results, then Reader, and last
 * those formula cells are laid over Reader's sheets. Reader walks the workbook globals before any
 * sheet: the code page, date system, number formats, XF records, shared strings and the sheet
 * list. Cells need those tables to decode text and to recognise dates. One cell count, started in
 * Reader and carried on by addFormulaResults, holds the whole workbook to maxCells.
 */
#include "core/settings/xls_reader.h"

#include "core/common/regular_file.h"
#include "core/common/text_encoding.h"
#include "core/settings/workbook_read_texts.h"
#include "core/settings/xls_formula_results.h"
#include "core/settings/xls_records.h"
#include "core/settings/xls_text_check.h"

#include <cstring>
#include <map>
#include <vector>

namespace travik::settings {

namespace {

using Error = WorkbookReadError;
using namespace xls;

constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint8_t kWorksheet = 0;
// Added to a date or time value when DATEMODE selects the 1904 system, so every date is held as a
// day number of the 1900 system.
constexpr double k1904Offset = 1462;

enum class DateKind { None, Date, Time, DateTime };

// Whether a number format shows a date, a time of day or both, by the letters it holds
// outside quotes and brackets.
DateKind dateKindOf(std::string_view format) {
    bool date = false;
    bool time = false;
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A backslash escapes the next character, and _ and * take the next one as padding or
        // fill, so that character is skipped: in 0_h the h counts for nothing.
        if (c == '\\' || c == '_' || c == '*') {
            ++i;
            continue;
        }
        // Quoted text and bracketed sections are ignored, so [h]:mm gives None: the h is in
        // brackets, and m counts for neither date nor time.
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            bracket = true;
        else if (!quoted && c == ']')
            bracket = false;
        else if (!quoted && !bracket) {
            // Setting bit 0x20 lowercases an ASCII letter, so Y and y count alike; yyyy-mm-dd
            // hh:mm sets both flags and gives DateTime.
            const char l = char(c | 0x20);
            date = date || l == 'y' || l == 'd';
            time = time || l == 'h' || l == 's';
        }
    }
    if (date && time)
        return DateKind::DateTime;
    return date ? DateKind::Date : time ? DateKind::Time : DateKind::None;
}

// Consulted only when formats_ holds no FORMAT text under the index, so a custom format with one
// of these indices wins.
DateKind builtInDateKind(std::uint16_t index) {
    if (index >= 14 && index <= 17)
        return DateKind::Date;
    if ((index >= 18 && index <= 21) || (index >= 45 && index <= 47))
        return DateKind::Time;
    return index == 22 ? DateKind::DateTime : DateKind::None;
}

std::string_view dateFormat(DateKind kind) {
    switch (kind) {
    case DateKind::Date:
        return "yyyy-mm-dd";
    case DateKind::Time:
        return "hh:mm:ss";
    case DateKind::DateTime:
        return "yyyy-mm-dd hh:mm:ss";
    case DateKind::None:
        break;
    }
    return {};
}

// Single use: read() fills the globals tables, then the sheets, and moves book_ out. The stream
// and the limits are held by reference, so both must outlive the Reader.
class Reader {
public:
    Reader(std::string_view stream, const WorkbookReadLimits& limits)
        : stream_(stream), limits_(limits) {}

    Expected<Workbook, Error> read() {
        const auto first = recordAt(stream_, 0);
        if (!first || first->id != kBof || first->data.size() < 2)
            return ReadFailure(Error::NotAWorkbook, ToLocalizedString(texts::kStreamNotAWorkbook));
        // Any other version is read as BIFF5: 8-bit texts with no width flag, one-byte FORMAT
        // counts and no shared strings.
        biff8_ = u16(first->data, 0) == kBiff8;
        std::vector<std::pair<std::string, std::size_t>> sheets;
        auto record = recordAt(stream_, first->next);
        for (; record && record->id != kEof; record = recordAt(stream_, record->next)) {
            const std::string_view d = record->data;
            switch (record->id) {
            // FILEPASS marks an encrypted workbook, whose records cannot be read, so the file is
            // refused at once.
            case kFilePass:
                return ReadFailure(Error::NotAWorkbook,
                                   {"工作簿有密码保护", "the workbook is protected by a password"});
            case kCodePage:
                // Only code page 936 switches 8-bit texts to GBK; any other page, or no CODEPAGE
                // record, leaves them read byte by byte.
                if (d.size() >= 2)
                    gbk_ = u16(d, 0) == 936;
                break;
            case kDateMode:
                if (d.size() >= 2)
                    date1904_ = u16(d, 0) != 0;
                break;
            case kFormat:
                readFormat(d);
                break;
            case kXf:
                // Each XF keeps only its number-format index; its position in xfFormats_ is the XF
                // index that cell records give.
                if (d.size() >= 4)
                    xfFormats_.push_back(u16(d, 2));
                break;
            case kSst:
                // Shared strings exist only in BIFF8; an SST in a BIFF5 stream, or one that runs
                // short, fails the whole read.
                if (!biff8_ || !readSharedStrings(*record))
                    return ReadFailure(Error::BadContent,
                                       {"共享字符串已损坏", "the shared strings are damaged"});
                break;
            case kBoundSheet:
                // Only worksheet entries are kept, each pairing the name with the stream offset of
                // the sheet's BOF; other sheet types are never read.
                if (d.size() >= 7 && std::uint8_t(d[5]) == kWorksheet) {
                    // The (maxSheets+1)th worksheet fails the read: with the default 1024, the
                    // 1025th.
                    if (sheets.size() >= limits_.maxSheets)
                        return ReadFailure(Error::TooLarge,
                                           ToLocalizedString(texts::kTooManySheets));
                    sheets.emplace_back(sheetName(d), u32(d, 0));
                }
                break;
            default:
                break;
            }
        }
        if (!record)
            return ReadFailure(Error::BadContent, ToLocalizedString(texts::kStreamCutShort));
        // Sheets are read in BOUNDSHEET order only after the globals, so formats, XFs and strings
        // are complete before any cell needs them.
        for (const auto& [name, offset] : sheets) {
            Sheet& sheet = book_.sheets.emplace_back(Sheet{name, {}, {}, {}});
            if (auto read = readSheet(offset, sheet); !read)
                return unexpected(read.error());
        }
        return std::move(book_);
    }

private:
    // A text of 8-bit characters, in the workbook's code page.
    std::string byteText(std::string_view bytes) const {
        // With GBK the bytes are decoded as GBK; otherwise each byte is widened to one UTF-16
        // unit, like a narrow BIFF8 text.
        if (gbk_)
            return ToUtf8(bytes, TextEncoding::Gbk);
        std::string utf16;
        std::size_t left = bytes.size();
        AppendCharacters(utf16, bytes, false, left);
        return ToUtf8(utf16, TextEncoding::Utf16LE);
    }

    // A text at `at` of the record: a count of `countSize` bytes, a width flag in BIFF8, and the
    // characters; nothing when the record does not hold them all.
    std::optional<std::string> text(std::string_view d, std::size_t at,
                                    std::size_t countSize) const {
        if (d.size() < at + countSize)
            return std::nullopt;
        const std::size_t count = countSize == 2 ? u16(d, at) : std::uint8_t(d[at]);
        at += countSize;
        if (!biff8_)
            return d.size() - at < count ? std::nullopt
                                         : std::optional(byteText(d.substr(at, count)));
        // A BIFF8 text with count zero may end right after its count, with no flag byte; it is
        // then empty.
        if (d.size() <= at)
            return count == 0 ? std::optional(std::string()) : std::nullopt;
        const bool wide = (d[at] & 1) != 0;
        ++at;
        // Whole characters are checked: 5 bytes left with the wide flag hold 2 characters, so a
        // count of 3 gives nothing.
        if ((d.size() - at) / (wide ? 2 : 1) < count)
            return std::nullopt;
        std::string utf16;
        std::size_t left = count;
        AppendCharacters(utf16, d.substr(at), wide, left);
        return ToUtf8(utf16, TextEncoding::Utf16LE);
    }

    std::string sheetName(std::string_view d) const {
        return text(d, 6, 1).value_or(std::string());
    }

    void readFormat(std::string_view d) {
        if (d.size() < 2)
            return;
        // BIFF8 counts the format text in two bytes, BIFF5 in one. A later FORMAT under the same
        // index replaces the earlier one, and a cut one is dropped.
        if (auto format = text(d, 2, biff8_ ? 2 : 1))
            formats_[u16(d, 0)] = std::move(*format);
    }

    // The shared strings, through the CONTINUE records after the SST.
    bool readSharedStrings(const Record& sst) {
        if (sst.data.size() < 8)
            return false;
        ContinuedBytes bytes(stream_, sst);
        const std::uint32_t unique = u32(sst.data, 4);
        for (std::uint32_t n = 0; n < unique; ++n) {
            std::string utf16;
            if (!SharedString(bytes, &utf16))
                return false;
            // The string table is also held to maxCells entries, so a huge unique count fails once
            // that many strings are stored.
            if (strings_.size() >= limits_.maxCells)
                return false;
            strings_.push_back(ToUtf8(utf16, TextEncoding::Utf16LE));
        }
        return true;
    }

    DateKind dateKindOfXf(std::uint16_t xf) const {
        if (xf >= xfFormats_.size())
            return DateKind::None;
        const std::uint16_t index = xfFormats_[xf];
        const auto custom = formats_.find(index);
        return custom != formats_.end() ? dateKindOf(custom->second) : builtInDateKind(index);
    }

    // A number; one in a date or time format becomes a day number of the 1900 system with a
    // date format, as a spreadsheet holds it.
    Cell numberCell(double value, std::uint16_t xf) {
        Cell cell;
        const DateKind kind = dateKindOfXf(xf);
        // Only date and time cells are shifted, so plain numbers in a 1904 workbook keep their
        // value; day 0 there becomes 1462.
        if (kind != DateKind::None && date1904_)
            value += k1904Offset;
        cell.setNumber(value);
        if (kind != DateKind::None) {
            CellFormat shown;
            shown.numberFormat = dateFormat(kind);
            cell.format = book_.formatIndex(shown);
        }
        return cell;
    }

    // An RK value packs a number into 32 bits. With bit 1 set, the upper 30 bits are a signed
    // integer; with it clear, they are the top of a double whose other 34 bits are zero. Bit 0
    // divides by 100. For example, 0x193 has both bits set, and 403 >> 2 is 100, so it gives 1.0.
    static double rkValue(std::uint32_t rk) {
        double value = 0;
        if (rk & 2) {
            value = double(std::int32_t(rk) >> 2);
        } else {
            const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
            std::memcpy(&value, &bits, sizeof value);
        }
        return (rk & 1) ? value / 100 : value;
    }

    Expected<void, Error> put(Sheet& sheet, int row, int column, Cell cell) {
        // Every put counts, even one that replaces a cell at the same place; with the default
        // limit the 1'000'001st put fails.
        if (++cells_ > limits_.maxCells)
            return ReadFailure(Error::TooLarge, ToLocalizedString(texts::kTooManyCells));
        sheet.cells[CellRef{row, column}] = std::move(cell);
        return {};
    }

    Expected<void, Error> readCell(const Record& record, Sheet& sheet) {
        const std::string_view d = record.data;
        if (d.size() < 6)
            return {};
        const int row = u16(d, 0);
        const int column = u16(d, 2);
        const std::uint16_t xf = u16(d, 4);
        auto bad = [&](const LocalizedText& what) {
            return ReadFailure(Error::BadContent,
                               texts::CellFailure(sheet.name, column, row, what));
        };
        switch (record.id) {
        case kNumber: {
            if (d.size() < 14)
                return bad(texts::kCutNumber);
            double value = 0;
            std::memcpy(&value, d.data() + 6, sizeof value);
            return put(sheet, row, column, numberCell(value, xf));
        }
        case kRk:
            if (d.size() < 10)
                return bad(texts::kCutNumber);
            return put(sheet, row, column, numberCell(rkValue(u32(d, 6)), xf));
        case kMulRk: {
            if (d.size() < 6)
                return bad(texts::kCutNumber);
            // MULRK holds the row and first column, then 6-byte XF-plus-RK entries, then two
            // trailing bytes. With 18 bytes, (18 - 6) / 6 gives 2 entries, at offsets 4 and 10,
            // filling consecutive columns with their own XFs.
            const std::size_t count = (d.size() - 6) / 6;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = 4 + i * 6;
                if (auto added = put(sheet, row, column + int(i),
                                     numberCell(rkValue(u32(d, at + 2)), u16(d, at)));
                    !added)
                    return added;
            }
            return {};
        }
        case kLabelSst: {
            if (d.size() < 10)
                return bad({"字符串索引不完整", "a cut string index"});
            const std::uint32_t index = u32(d, 6);
            if (index >= strings_.size())
                return bad(texts::kNoSuchSharedString);
            Cell cell;
            cell.setText(strings_[index]);
            return put(sheet, row, column, std::move(cell));
        }
        case kLabel:
        case kRString: {
            auto value = text(d, 6, 2);
            if (!value)
                return bad({"文本不完整", "a cut text"});
            Cell cell;
            cell.setText(std::move(*value));
            return put(sheet, row, column, std::move(cell));
        }
        case kBoolErr: {
            if (d.size() < 8)
                return bad({"值不完整", "a cut value"});
            Cell cell;
            // Byte 7 chooses: zero means byte 6 is a boolean, otherwise byte 6 is an error code
            // turned into its text.
            if (d[7] == 0) {
                cell.setBoolean(d[6] != 0);
            } else {
                cell.type = CellType::Error;
                cell.text = ErrorText(std::uint8_t(d[6]));
            }
            return put(sheet, row, column, std::move(cell));
        }
        // Every other record, FORMULA included, is skipped; formula values come from the separate
        // formula pass.
        default:
            return {};
        }
    }

    Expected<void, Error> readSheet(std::size_t offset, Sheet& sheet) {
        const auto bof = recordAt(stream_, offset);
        if (!bof || bof->id != kBof)
            return ReadFailure(Error::BadContent, texts::SheetMisplaced(sheet.name));
        // A chart embedded in the sheet is a substream of its own, from its BOF to its EOF.
        int depth = 1;
        // Sheet BOF, chart BOF, chart EOF and sheet EOF take depth 1, 2, 1, 0, and only records at
        // depth 1 are read as cells.
        for (auto record = recordAt(stream_, bof->next); record;
             record = recordAt(stream_, record->next)) {
            if (record->id == kBof)
                ++depth;
            else if (record->id == kEof && --depth == 0)
                return {};
            else if (depth == 1)
                if (auto read = readCell(*record, sheet); !read)
                    return read;
        }
        return ReadFailure(Error::BadContent, texts::SheetCutShort(sheet.name));
    }

    std::string_view stream_;
    const WorkbookReadLimits& limits_;
    bool biff8_ = true;
    bool gbk_ = false;
    bool date1904_ = false;
    std::map<std::uint16_t, std::string> formats_;
    std::vector<std::uint16_t> xfFormats_;
    std::vector<std::string> strings_;
    Workbook book_;
    std::size_t cells_ = 0;
};

// The values of formula cells, as the saving program computed them.
Expected<void, WorkbookReadError> addFormulaResults(const std::vector<XlsSheetFormulas>& formulas,
                                                    Workbook& book,
                                                    const WorkbookReadLimits& limits) {
    // Counting starts from the cells Reader stored, so cells and formula results share one
    // maxCells budget.
    std::size_t cells = 0;
    for (const Sheet& sheet : book.sheets)
        cells += sheet.cells.size();
    // Each sheet takes the first formula list with its name, and a result replaces any cell Reader
    // put at the same place. A sheet no list names keeps its cells.
    for (Sheet& sheet : book.sheets) {
        for (const XlsSheetFormulas& found : formulas) {
            if (found.name != sheet.name)
                continue;
            for (const XlsFormulaCell& formula : found.cells) {
                if (++cells > limits.maxCells)
                    return ReadFailure(Error::TooLarge, ToLocalizedString(texts::kTooManyCells));
                sheet.cells[formula.at] = formula.cell;
            }
            break;
        }
    }
    return {};
}

} // namespace

Expected<Workbook, WorkbookReadError> ReadXls(const std::string& path,
                                              const WorkbookReadLimits& limits) {
    const auto bytes = ReadRegularFile(path.c_str(), limits.maxFileBytes);
    if (!bytes)
        return FileReadFailure(bytes.error());
    const auto stream = WorkbookStream(*bytes);
    if (!stream)
        return ReadFailure(Error::NotAWorkbook, stream.error());
    return ReadXlsStream(*stream, limits);
}

Expected<Workbook, WorkbookReadError> ReadXlsStream(std::string_view stream,
                                                    const WorkbookReadLimits& limits) {
    if (const auto damage = DamagedXlsTexts(stream))
        return ReadFailure(Error::BadContent, *damage);
    // Formula results come from their own walk of the stream; any failure there is reported as
    // BadContent.
    auto formulas = FormulaResultsOfWorkbookStream(stream);
    if (!formulas)
        return ReadFailure(Error::BadContent, formulas.error());
    auto book = Reader(stream, limits).read();
    if (!book)
        return book;
    // Merged last, so cached formula values win over anything Reader stored at the same cell.
    if (auto added = addFormulaResults(*formulas, *book, limits); !added)
        return unexpected(added.error());
    return book;
}

} // namespace travik::settings
