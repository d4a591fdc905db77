/*
 * Converts text in the supported encodings to UTF-8 through iconv, finds a leading byte-order
 * mark, and checks UTF-8 for well-formedness with Utf8Reader. ToUtf8 converts in chunks. On a bad
 * or cut-off sequence it writes the replacement character, skips one code unit, resets the
 * converter and goes on.
 */
#include "core/common/text_encoding.h"

#include "core/common/utf8.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace travik {

namespace {

// Gbk, and any value outside the enum, falls through to "GBK".
const char* IconvName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf16LE:
        return "UTF-16LE";
    case TextEncoding::Utf16BE:
        return "UTF-16BE";
    case TextEncoding::Gbk:
        break;
    }
    return "GBK";
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

} // namespace

// The returned length is the mark's byte count, so the caller can skip past the mark before
// decoding.
std::optional<ByteOrderMark> FindByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return ByteOrderMark{TextEncoding::Utf8, 3};
    if (bytes.starts_with("\xFF\xFE"))
        return ByteOrderMark{TextEncoding::Utf16LE, 2};
    if (bytes.starts_with("\xFE\xFF"))
        return ByteOrderMark{TextEncoding::Utf16BE, 2};
    return std::nullopt;
}

bool IsUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

std::string ToUtf8(std::string_view bytes, TextEncoding from) {
    // When iconv cannot open this conversion the result is an empty string, which looks the same
    // as the result for empty input.
    iconv_t cd = iconv_open("UTF-8", IconvName(from));
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string out;
    // Four output bytes per input byte plus 16 usually lets one pass do all the work; for 10 input
    // bytes the chunk is 56 bytes. When the chunk is still too small, E2BIG drains it and the loop
    // goes round again.
    std::vector<char> chunk(4 * bytes.size() + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* dst = chunk.data();
        std::size_t dstLeft = chunk.size();
        const std::size_t done = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        // Output produced before a failure is kept, so the text up to a bad character survives.
        out.append(chunk.data(), static_cast<std::size_t>(dst - chunk.data()));
        // iconv returns something other than -1 only once all the input is converted.
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An invalid or cut-off character: one unit of it is replaced and skipped.
        const std::size_t unit = IsUtf16(from) && inLeft >= 2 ? 2 : 1;
        out += kReplacement;
        in += unit;
        inLeft -= unit;
        // Clears the converter's shift state, so that half-read state from the bad sequence does
        // not change how the next bytes are decoded.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// The size check tells a replaced byte apart from a real U+FFFD in the text, which takes three
// bytes.
bool IsUtf8(std::string_view text) {
    Utf8Reader reader(text);
    while (const std::optional<Utf8Reader::Char> c = reader.next()) {
        // The reader stands U+FFFD in for a byte that starts no well-formed sequence.
        if (c->codePoint == 0xFFFD && c->bytes.size() == 1)
            return false;
    }
    return true;
}

} // namespace travik
