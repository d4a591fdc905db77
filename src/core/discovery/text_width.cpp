#include "core/discovery/text_width.h"

#include <string>

namespace travik::discovery {

namespace {

// Decodes one UTF-8 sequence at `at`; returns its code point and advances `at`. A byte that
// does not start a valid sequence is returned as 0xFFFD and skipped alone.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + length > text.size()) {
        ++at;
        return 0xFFFD;
    }
    for (int i = 1; i < length; ++i) {
        const auto cont = static_cast<unsigned char>(text[at + i]);
        if ((cont & 0xC0) != 0x80) {
            ++at;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    at += length;
    return cp;
}

bool isWide(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    // East Asian Wide and Fullwidth blocks: Hangul Jamo, CJK radicals to Yi, Hangul syllables,
    // compatibility ideographs, vertical and small forms, full-width forms, the ideograph
    // planes.
    static constexpr Range kWide[] = {
        {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF}, {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
        {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},   {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6},
        {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
    };
    for (const Range& r : kWide) {
        if (cp >= r.first && cp <= r.last)
            return true;
    }
    return false;
}

} // namespace

std::size_t DisplayWidth(std::string_view utf8) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < utf8.size();)
        width += isWide(nextCodePoint(utf8, at)) ? 2 : 1;
    return width;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();)
        units += nextCodePoint(utf8, at) > 0xFFFF ? 2 : 1;
    return units;
}

void PadToWidth(std::string& line, std::size_t width) {
    const std::size_t used = DisplayWidth(line);
    if (used < width)
        line.append(width - used, ' ');
}

} // namespace travik::discovery
