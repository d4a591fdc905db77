/*
 * Reads an .xlsx package into a Workbook: Package unpacks the zip parts from bytes in memory, and
 * Reader follows the relationship parts from the package root to the workbook, its shared strings,
 * its styles and then each sheet. Shared strings and styles are read before any sheet, because
 * every cell looks them up by index in strings_ and xfFormats_. Number format codes are
 * deduplicated into book_.formats as styles are read, and each cell keeps the index of its format
 * there. Every step returns an Expected, and the first failure (a missing part, bad XML, bad
 * content or a limit passed) ends the whole read with its reason.
 */
#include "core/settings/xlsx_reader.h"

#include "core/settings/number_format.h"
#include "core/settings/workbook_read_texts.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>
#include <zip.h>

namespace travik::settings {

namespace {

using Error = WorkbookReadError;

// ---- the zip package ----

class Package {
public:
    // Opens the archive over the caller's bytes without copying them; the source is created
    // without ownership of the buffer, so the bytes must outlive the Package and every read from
    // it.
    static Expected<Package, Error> open(std::string_view bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            return ReadFailure(Error::NotAWorkbook, ToLocalizedString(texts::kCannotReadBytes));
        }
        // On success the archive takes over the source; on failure it does not, so the source is
        // freed here by hand.
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) {
            zip_source_free(source);
            std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            return ReadFailure(Error::NotAWorkbook,
                               {"不是 zip 包：" + reason, "not a zip package: " + reason});
        }
        zip_error_fini(&error);
        return Package(archive);
    }

    // Part names are matched without regard to case, in both has and read.
    bool has(const std::string& name) const {
        return zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
    }

    // The part unpacked, at most `limit` bytes.
    Expected<std::string, Error> read(const std::string& name, std::size_t limit) const {
        const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
        if (index < 0)
            return ReadFailure(Error::MissingPart, SameInBoth(name));
        zip_file_t* file = zip_fopen_index(archive_.get(), zip_uint64_t(index), 0);
        if (!file)
            return ReadFailure(
                Error::NotAWorkbook,
                SameInBoth(name + ": " + zip_error_strerror(zip_get_error(archive_.get()))));
        std::string bytes;
        // Decompressed in 64 KiB chunks so that the size limit can be checked before the part is
        // held in full.
        char chunk[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
            if (n < 0) {
                std::string reason = zip_error_strerror(zip_file_get_error(file));
                zip_fclose(file);
                return ReadFailure(Error::NotAWorkbook, SameInBoth(name + ": " + reason));
            }
            if (n == 0)
                break;
            // Checked before appending, so a part of exactly `limit` bytes passes and one byte
            // more is refused as TooLarge.
            if (bytes.size() + std::size_t(n) > limit) {
                zip_fclose(file);
                return ReadFailure(Error::TooLarge, SameInBoth(name));
            }
            bytes.append(chunk, std::size_t(n));
        }
        zip_fclose(file);
        return bytes;
    }

private:
    // Discarding closes the archive without writing anything back, which suits a package opened
    // read-only.
    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };
    explicit Package(zip_t* archive) : archive_(archive) {}
    std::unique_ptr<zip_t, Discard> archive_;
};

// ---- XML helpers ----

// Element names may carry any namespace prefix: the local name decides.
bool named(const pugi::xml_node& node, const char* local) {
    const char* name = node.name();
    // The last colon is taken, so "x:row" and "row" both match "row"; a name with no colon is
    // compared whole.
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && named(c, local))
            return c;
    return {};
}

// Attributes are matched the same way by local name, so "r:id" answers to "id".
pugi::xml_attribute attribute(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        const char* name = a.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, local) == 0)
            return a;
    }
    return {};
}

Expected<std::unique_ptr<pugi::xml_document>, Error> parse(const std::string& part,
                                                           const std::string& bytes) {
    auto doc = std::make_unique<pugi::xml_document>();
    // parse_ws_pcdata_single keeps text made only of whitespace when it is an element's only
    // child, so a cell text of a single space is not lost.
    const pugi::xml_parse_result result = doc->load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        return ReadFailure(Error::BadXml, SameInBoth(part + ": " + result.description()));
    return doc;
}

// Code points up to 0xFFFF only, one to three bytes; that is all four hex digits of an _xHHHH_
// escape can give.
void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

// Texts of the format write characters XML cannot hold as _xHHHH_.
std::string unescapeText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        // Needs all seven characters "_x", four hex digits and "_": "_x000D_" becomes a carriage
        // return and i skips past the closing underscore, while "_x00G1_" or a cut-off "_x00" is
        // copied as it stands.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            const auto [end, error] =
                std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            if (error == std::errc() && end == text.data() + i + 6) {
                appendUtf8(out, code);
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item: its own <t>, or the <t> of each rich-text run; phonetic runs
// are not part of it.
std::string itemText(const pugi::xml_node& item) {
    std::string text;
    // The runs' texts are joined before unescaping, so an escape split across two runs is not
    // decoded.
    for (pugi::xml_node c = item.first_child(); c; c = c.next_sibling()) {
        if (named(c, "t"))
            text += c.text().get();
        else if (named(c, "r"))
            text += child(c, "t").text().get();
    }
    return unescapeText(text);
}

// ---- the parts ----

std::string directoryOf(const std::string& part) {
    // The folder with its trailing slash, "xl/" for "xl/workbook.xml", or empty for a part at the
    // package root.
    const std::size_t slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// A relationship target as a part name: relative to the source part's folder, or absolute.
std::string resolve(const std::string& base, std::string target) {
    // Example: base "xl/worksheets/" with target "../media/a.png" joins to
    // "xl/worksheets/../media/a.png", which the loop reduces to "xl/media/a.png";
    // "/xl/workbook.xml" drops its leading slash and ignores the base.
    std::string path = target.starts_with('/') ? target.substr(1) : base + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    // The `<=` lets the last segment after the final slash through; empty segments from "//" and
    // "." are skipped, and a ".." with nothing left to remove is dropped.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& s : segments)
        joined += (joined.empty() ? "" : "/") + s;
    return joined;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty package root gives
// "_rels/.rels".
std::string relsOf(const std::string& part) {
    const std::string dir = directoryOf(part);
    return dir + "_rels/" + part.substr(dir.size()) + ".rels";
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
};

Expected<std::vector<Relationship>, Error>
relationships(const Package& package, const std::string& part, const WorkbookReadLimits& limits) {
    std::vector<Relationship> found;
    const std::string name = relsOf(part);
    // A part without a relationships part has no relationships; this is not an error.
    if (!package.has(name))
        return found;
    auto bytes = package.read(name, limits.maxPartBytes);
    if (!bytes)
        return unexpected(bytes.error());
    auto doc = parse(name, *bytes);
    if (!doc)
        return unexpected(doc.error());
    const pugi::xml_node root = (*doc)->document_element();
    // Each target is resolved against the folder of the part the relationships belong to, not
    // against the folder of the .rels part itself.
    for (pugi::xml_node r = root.first_child(); r; r = r.next_sibling())
        if (named(r, "Relationship"))
            found.push_back({attribute(r, "Id").value(), attribute(r, "Type").value(),
                             resolve(directoryOf(part), attribute(r, "Target").value())});
    return found;
}

// Relationship types are long URIs, so only their last segment, such as "/styles", is compared.
bool typeEndsWith(const Relationship& r, std::string_view kind) {
    return std::string_view(r.type).ends_with(kind);
}

// A cell reference such as "B12" to column 1, row 11.
bool parseReference(std::string_view ref, CellRef& cell) {
    std::size_t i = 0;
    long column = 0;
    // At most three letters, so "AAA" (703) is the widest column read; "B" gives 2, which becomes
    // the zero-based column 1.
    while (i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z')
        column = column * 26 + (ref[i++] - 'A' + 1);
    long row = 0;
    const std::size_t digits = i;
    // At most seven digits; together with the check on `i` below this refuses lower-case letters,
    // trailing text and references without a row or a column.
    while (i < ref.size() && i - digits < 7 && ref[i] >= '0' && ref[i] <= '9')
        row = row * 10 + (ref[i++] - '0');
    // Column and row are still one-based here, so they are compared with the limits before being
    // shifted down by one.
    if (i != ref.size() || digits == 0 || i == digits || row < 1 || column > kMaxColumns ||
        row > kMaxRows)
        return false;
    cell = {int(row - 1), int(column - 1)};
    return true;
}

bool parseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Infinities and NaN are refused even when from_chars reads them.
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// from_chars into an unsigned type refuses a sign, so "-1" fails instead of wrapping round.
bool parseIndex(std::string_view text, std::size_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

class Reader {
public:
    Reader(const Package& package, const WorkbookReadLimits& limits)
        : package_(package), limits_(limits) {}

    Expected<Workbook, Error> read() {
        // Used when the package root has no officeDocument relationship; when there are several,
        // the last one wins.
        std::string workbookPart = "xl/workbook.xml";
        auto root = relationships(package_, "", limits_);
        if (!root)
            return unexpected(root.error());
        for (const Relationship& r : *root)
            if (typeEndsWith(r, "/officeDocument"))
                workbookPart = r.target;
        // Checked here so that a package without a workbook is reported as not a workbook rather
        // than as a missing part.
        if (!package_.has(workbookPart))
            return ReadFailure(Error::NotAWorkbook,
                               {"包中没有工作簿", "no workbook in the package"});
        auto parts = relationships(package_, workbookPart, limits_);
        if (!parts)
            return unexpected(parts.error());
        for (const Relationship& r : *parts) {
            if (typeEndsWith(r, "/sharedStrings"))
                if (auto read = readSharedStrings(r.target); !read)
                    return unexpected(read.error());
            if (typeEndsWith(r, "/styles"))
                if (auto read = readStyles(r.target); !read)
                    return unexpected(read.error());
        }
        // The workbook part is loaded again in readSheets for its sheet list; only its
        // relationships were needed before this point.
        return readSheets(workbookPart, *parts);
    }

private:
    Expected<std::unique_ptr<pugi::xml_document>, Error> load(const std::string& part) {
        auto bytes = package_.read(part, limits_.maxPartBytes);
        if (!bytes)
            return unexpected(bytes.error());
        return parse(part, *bytes);
    }

    Expected<void, Error> readSharedStrings(const std::string& part) {
        auto doc = load(part);
        if (!doc)
            return unexpected(doc.error());
        const pugi::xml_node root = (*doc)->document_element();
        for (pugi::xml_node si = root.first_child(); si; si = si.next_sibling()) {
            if (!named(si, "si"))
                continue;
            // The string count is bounded by the cell limit, since each string could be used by at
            // most that many cells anyway.
            if (strings_.size() >= limits_.maxCells)
                return ReadFailure(Error::TooLarge,
                                   {part + "：字符串过多", part + ": too many strings"});
            strings_.push_back(itemText(si));
        }
        return {};
    }

    Expected<void, Error> readStyles(const std::string& part) {
        auto doc = load(part);
        if (!doc)
            return unexpected(doc.error());
        const pugi::xml_node root = (*doc)->document_element();
        // Looked up by key: a style sheet of a few hundred kilobytes may hold tens of thousands
        // of formats, and a search through them for each one would keep the window waiting.
        std::map<int, std::string> custom;
        // Only numFmt elements directly under numFmts are read; a format without an id is stored
        // under -1, and a later duplicate id replaces the earlier one.
        for (pugi::xml_node f = child(child(root, "numFmts"), "numFmt"); f; f = f.next_sibling())
            if (named(f, "numFmt"))
                custom.insert_or_assign(attribute(f, "numFmtId").as_int(-1),
                                        attribute(f, "formatCode").value());
        // Position in cellXfs is the style index that a cell's "s" attribute names, so each xf
        // adds exactly one entry to xfFormats_, in order.
        for (pugi::xml_node xf = child(child(root, "cellXfs"), "xf"); xf; xf = xf.next_sibling()) {
            if (!named(xf, "xf"))
                continue;
            if (xfFormats_.size() >= limits_.maxCells)
                return ReadFailure(Error::TooLarge,
                                   {part + "：格式过多", part + ": too many formats"});
            // An xf without numFmtId takes id 0; custom codes are looked up first, so a custom id
            // can override a built-in one.
            const int id = attribute(xf, "numFmtId").as_int(0);
            const auto own = custom.find(id);
            xfFormats_.push_back(formatOfCode(
                own != custom.end() ? own->second : std::string(BuiltinNumberFormat(id))));
        }
        return {};
    }

    // The workbook's format for a number format code, added the first time the code is met.
    int formatOfCode(const std::string& code) {
        // The next index is the current size of book_.formats, which holds only while the two grow
        // together: with one format already present, "0.00" is added as 1, and meeting it again
        // returns 1 without adding.
        const auto [known, added] =
            formatOfCode_.try_emplace(code, static_cast<int>(book_.formats.size()));
        if (added) {
            CellFormat format;
            format.numberFormat = code;
            book_.formats.push_back(format);
        }
        return known->second;
    }

    Expected<Workbook, Error> readSheets(const std::string& workbookPart,
                                         const std::vector<Relationship>& parts) {
        auto doc = load(workbookPart);
        if (!doc)
            return unexpected(doc.error());
        // Relationship ids are unique in practice; a repeated id keeps the last target.
        std::map<std::string, const Relationship*> byId;
        for (const Relationship& r : parts)
            byId.insert_or_assign(r.id, &r);
        const pugi::xml_node sheets = child((*doc)->document_element(), "sheets");
        for (pugi::xml_node s = sheets.first_child(); s; s = s.next_sibling()) {
            if (!named(s, "sheet"))
                continue;
            if (book_.sheets.size() >= limits_.maxSheets)
                return ReadFailure(Error::TooLarge, ToLocalizedString(texts::kTooManySheets));
            // The sheet's relationship id is found by local name, so the usual "r:id" attribute is
            // what is looked up.
            const auto target = byId.find(attribute(s, "id").value());
            if (target == byId.end())
                return ReadFailure(Error::MissingPart,
                                   {std::string("工作表 ") + attribute(s, "name").value(),
                                    std::string("sheet ") + attribute(s, "name").value()});
            // The sheet is appended before its cells are read, and book_.sheets does not grow
            // until readSheet returns, so the reference passed in stays valid.
            book_.sheets.push_back(Sheet{attribute(s, "name").value(), {}, {}, {}});
            if (auto read = readSheet(target->second->target, book_.sheets.back()); !read)
                return unexpected(read.error());
        }
        // book_ is moved out, leaving the reader's own copy empty.
        return std::move(book_);
    }

    Expected<void, Error> readSheet(const std::string& part, Sheet& sheet) {
        auto doc = load(part);
        if (!doc)
            return unexpected(doc.error());
        const pugi::xml_node data = child((*doc)->document_element(), "sheetData");
        // Starts at -1 so that a first row without an "r" attribute becomes row 0; each later row
        // without one follows the row before it.
        int row = -1;
        for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
            if (!named(r, "row"))
                continue;
            const pugi::xml_attribute number = attribute(r, "r");
            std::size_t n = 0;
            if (!number)
                ++row;
            else if (parseIndex(number.value(), n) && n >= 1 && n <= std::size_t(kMaxRows))
                row = int(n - 1);
            else
                return ReadFailure(Error::BadContent, {part + "：行 " + number.value(),
                                                       part + ": row " + number.value()});
            // A cell without an "r" attribute takes the column after the previous cell of its row,
            // beginning at column 0.
            int column = -1;
            for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling()) {
                if (!named(c, "c"))
                    continue;
                CellRef ref{row, column + 1};
                if (const pugi::xml_attribute at = attribute(c, "r");
                    at && !parseReference(at.value(), ref))
                    return ReadFailure(Error::BadContent, {part + "：单元格 " + at.value(),
                                                           part + ": cell " + at.value()});
                // parseReference already bounds referenced cells; this catches cells placed by
                // position, such as a run of cells without references that goes past the last
                // column.
                if (ref.row < 0 || ref.row >= kMaxRows || ref.column >= kMaxColumns)
                    return ReadFailure(Error::BadContent,
                                       {part + "：单元格超出范围", part + ": cell out of range"});
                column = ref.column;
                if (auto read = readCell(part, c, ref, sheet); !read)
                    return unexpected(read.error());
            }
        }
        return {};
    }

    Expected<void, Error> readCell(const std::string& part, const pugi::xml_node& c,
                                   const CellRef& ref, Sheet& sheet) {
        const std::string type = attribute(c, "t").value();
        const pugi::xml_node value = child(c, "v");
        const pugi::xml_node f = child(c, "f");
        // An empty <f> counts as no formula, so the cell is read as a plain value.
        const std::string formula = f.text().get();
        const bool isFormula = !formula.empty();
        const std::string text = value.text().get();
        auto bad = [&](const LocalizedText& what) {
            return ReadFailure(Error::BadContent,
                               texts::CellFailure(part, ref.column, ref.row, what));
        };

        Cell cell;
        // A cell with a style but no value is a blank one a spreadsheet formatted.
        const bool styled = attribute(c, "s").as_uint() != 0;
        if (const pugi::xml_attribute s = attribute(c, "s")) {
            std::size_t index = 0;
            // A style index that cannot be read, or that has no entry in cellXfs, falls back to
            // format 0 instead of failing the read.
            if (!parseIndex(s.value(), index) || index >= xfFormats_.size())
                cell.format = 0;
            else
                cell.format = xfFormats_[index];
        }
        if (type == "s") {
            std::size_t index = 0;
            if (!parseIndex(text, index) || index >= strings_.size())
                return bad(texts::kNoSuchSharedString);
            cell.type = CellType::String;
            cell.text = strings_[index];
        } else if (type == "inlineStr") {
            cell.type = CellType::String;
            cell.text = itemText(child(c, "is"));
        } else if (type == "str" || type == "d") {
            cell.type = isFormula ? CellType::StringFormula : CellType::String;
            cell.text = unescapeText(text);
        } else if (type == "b") {
            // A boolean without <v> is accepted and reads as false; only a value other than "0" or
            // "1" is refused.
            if (value && text != "0" && text != "1")
                return bad({"不是布尔值", "not a boolean"});
            cell.type = isFormula ? CellType::BooleanFormula : CellType::Boolean;
            cell.number = text == "1" ? 1 : 0;
        } else if (type == "e") {
            cell.type = isFormula ? CellType::ErrorFormula : CellType::Error;
            // The error is kept as written, such as "#DIV/0!".
            cell.text = text;
        } else if (type.empty() || type == "n") {
            if (value) {
                if (!parseNumber(text, cell.number))
                    return bad({"不是数字", "not a number"});
                cell.type = isFormula ? CellType::FloatFormula : CellType::Float;
            } else if (isFormula) {
                cell.type = CellType::FloatFormula;
                cell.hasValue = false;
            } else if (styled) {
                cell.type = CellType::Blank;
            } else {
                // A cell with nothing in it, no formula and no style adds nothing and does not
                // count towards the cell limit.
                return {};
            }
        } else {
            return bad({"单元格类型未知", "unknown cell type"});
        }
        if (isFormula)
            cell.formula = formula;
        // Counted over the whole workbook; a cell repeated at the same reference replaces the
        // earlier one but is counted twice.
        if (cells_ >= limits_.maxCells)
            return ReadFailure(Error::TooLarge, ToLocalizedString(texts::kTooManyCells));
        ++cells_;
        sheet.cells[ref] = std::move(cell);
        return {};
    }

    const Package& package_;
    const WorkbookReadLimits& limits_;
    Workbook book_;
    std::vector<std::string> strings_;
    std::vector<int> xfFormats_;
    // The formats the reader added, by their codes; General is the workbook's format 0.
    std::map<std::string, int> formatOfCode_{{std::string(), 0}};
    std::size_t cells_ = 0;
};

} // namespace

Expected<Workbook, WorkbookReadError> ReadXlsx(std::string_view bytes,
                                               const WorkbookReadLimits& limits) {
    // Checked before the zip is opened, so a large file is refused without unpacking anything.
    if (bytes.size() > limits.maxFileBytes)
        return ReadFailure(Error::TooLarge, {"文件太大", "the file is too large"});
    auto package = Package::open(bytes);
    if (!package)
        return unexpected(package.error());
    // The package lives until this call returns, as the Reader holds only references to it and to
    // the limits.
    return Reader(*package, limits).read();
}

} // namespace travik::settings
