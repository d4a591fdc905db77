#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace travik {

// Walks UTF-8 text one character at a time; every part of the program that reads UTF-8 does so
// through it. A byte that does not start a well-formed sequence
// is taken alone as U+FFFD, so every input byte comes out exactly once.
class Utf8Reader {
public:
    struct Char {
        char32_t codePoint;
        std::string_view bytes;
    };

    explicit Utf8Reader(std::string_view text) : text_(text) {}
    std::optional<Char> next();

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The UTF-16 code units the text takes, as a Qt edit or a wide system call counts it: two for a
// character beyond the Basic Multilingual Plane, one for any other.
std::size_t Utf16Length(std::string_view utf8);

} // namespace travik
