#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The record layer of .xls (BIFF) workbooks, shared by the readers of its parts.
namespace travik::settings::xls {

constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kBiff8 = 0x0600;

// Little-endian numbers; the caller has checked that the bytes are there.
inline std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

inline std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(u16(bytes, at)) | std::uint32_t(u16(bytes, at + 2)) << 16;
}

// BIFF characters, one byte each (the low bytes of UTF-16) or two, onto UTF-16LE text: as many
// of the `left` wanted as the bytes hold, counted off `left`.
inline void AppendCharacters(std::string& utf16, std::string_view bytes, bool wide,
                             std::size_t& left) {
    const std::size_t width = wide ? 2 : 1;
    const std::size_t count = std::min(left, bytes.size() / width);
    for (std::size_t i = 0; i < count; ++i) {
        utf16 += bytes[i * width];
        utf16 += wide ? bytes[i * width + 1] : '\0';
    }
    left -= count;
}

struct Record {
    std::uint16_t id = 0;
    std::string_view data;
    std::size_t next = 0; // offset of the record after it
};

inline std::optional<Record> recordAt(std::string_view stream, std::size_t at) {
    if (at > stream.size() || stream.size() - at < 4)
        return std::nullopt;
    const std::size_t length = u16(stream, at + 2);
    if (stream.size() - at - 4 < length)
        return std::nullopt;
    return Record{u16(stream, at), stream.substr(at + 4, length), at + 4 + length};
}

// The shared strings run on from the SST record through the CONTINUE records after it; a
// record break inside a string's characters repeats its width flag.
class ContinuedBytes {
public:
    ContinuedBytes(std::string_view stream, const Record& sst);
    bool atEnd();
    bool skip(std::size_t count);
    std::optional<std::uint32_t> number(std::size_t size);
    // `count` characters, as UTF-16LE onto `utf16` when it is given.
    bool characters(std::size_t count, bool wide, std::string* utf16 = nullptr);

private:
    bool nextSegment();

    std::string_view stream_;
    std::string_view segment_;
    std::size_t next_ = 0;
};

// The next of the shared strings, its characters as UTF-16LE onto `utf16` when it is given;
// false when the records do not hold it all.
bool SharedString(ContinuedBytes& bytes, std::string* utf16 = nullptr);

// The text of an error value.
inline std::string ErrorText(std::uint8_t code) {
    switch (code) {
    case 0x00:
        return "#NULL!";
    case 0x07:
        return "#DIV/0!";
    case 0x0F:
        return "#VALUE!";
    case 0x17:
        return "#REF!";
    case 0x1D:
        return "#NAME?";
    case 0x24:
        return "#NUM!";
    }
    return "#N/A";
}

// The workbook stream ("Workbook", or "Book" of older files) of a compound document, from the
// bytes of the whole file. Fails with the reason, in both languages (libgsf's own words stay in
// its language).
Expected<std::string, LocalizedString> WorkbookStream(std::string_view file);

} // namespace travik::settings::xls
