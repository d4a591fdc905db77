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

// The bytes as UTF-8. A byte that starts no valid character (two bytes in UTF-16) becomes
// U+FFFD, and decoding goes on after it.
std::string ToUtf8(std::string_view bytes, TextEncoding from);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view text);

} // namespace travik
