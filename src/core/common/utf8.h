#pragma once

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

} // namespace travik
