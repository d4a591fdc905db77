#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace travik {

// The encodings the program reads text files and answers from the network in.
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Gbk };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t length = 0;
};

// The byte-order mark the bytes begin with, if any: EF BB BF, FF FE or FE FF.
std::optional<ByteOrderMark> FindByteOrderMark(std::string_view bytes);

bool IsUtf16(TextEncoding encoding);

// The bytes a code unit of the encoding takes: two in UTF-16, one in the others.
inline std::size_t CodeUnitSize(TextEncoding encoding) {
    return IsUtf16(encoding) ? 2 : 1;
}

// The code unit that begins at byte `at` of the text: the byte itself, or in UTF-16 the two
// bytes from there in the encoding's order. The text holds the whole unit.
inline unsigned CodeUnitAt(std::string_view text, std::size_t at, TextEncoding encoding) {
    const auto byte = [&](std::size_t k) { return unsigned(static_cast<unsigned char>(text[k])); };
    switch (encoding) {
    case TextEncoding::Utf16LE:
        return byte(at) | (byte(at + 1) << 8);
    case TextEncoding::Utf16BE:
        return (byte(at) << 8) | byte(at + 1);
    case TextEncoding::Utf8:
    case TextEncoding::Gbk:
        break;
    }
    return byte(at);
}

// The bytes as UTF-8. A byte that starts no valid character (two bytes in UTF-16) becomes
// U+FFFD, and decoding goes on after it.
std::string ToUtf8(std::string_view bytes, TextEncoding from);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

} // namespace travik
