/*
 * Measures and pads UTF-8 text, using a column width for each character that the caller supplies.
 */
#include "core/common/ansi_text.h"

#include "core/common/utf8.h"

namespace travik {

int SingleByteWidth(char32_t) {
    return 1;
}

std::size_t AnsiLength(std::string_view text, const AnsiWidth& widthOf) {
    std::size_t length = 0;
    Utf8Reader reader(text);
    while (auto ch = reader.next())
        length += static_cast<std::size_t>(widthOf(ch->codePoint));
    return length;
}

std::string PadToWidth(std::string_view text, int width, const AnsiWidth& widthOf) {
    std::string out;
    int used = 0;
    Utf8Reader reader(text);
    while (auto ch = reader.next()) {
        // Bytes that are not valid UTF-8 still come out of the reader one at a time and are
        // measured like characters.
        const int w = widthOf(ch->codePoint);
        // Example with widths a=1, b=1, 中=2, 文=2 and width 5: a, b and 中 fill 4 columns, 文 would
        // make 6, so the loop stops and one blank is added. A narrower character after it is never
        // tried.
        if (used + w > width)
            break;
        out.append(ch->bytes);
        used += w;
    }
    // A width of 0 or less gives an empty string.
    if (used < width)
        out.append(static_cast<std::size_t>(width - used), ' ');
    return out;
}

} // namespace travik
