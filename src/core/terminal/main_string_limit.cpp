/*
 * Gives an upper bound on the bytes a UTF-16 main string turns into, counting characters without
 * converting them.
 */
#include "core/terminal/main_string_limit.h"

#include <algorithm>

namespace travik::terminal {

std::size_t MainStringBytes(std::u16string_view text, bool hex, bool doubleByteCodePage) {
    if (hex) {
        const auto digits = std::count_if(text.begin(), text.end(),
                                          [](char16_t c) { return c != u' ' && c != u'\t'; });
        // Rounding up counts an odd last digit as a pair: 5 digits give 3 bytes.
        return (std::size_t(digits) + 1) / 2;
    }
    if (!doubleByteCodePage)
        return text.size();
    // Each unit at or above 0x80 counts twice, so a surrogate pair counts four.
    const auto wide = std::count_if(text.begin(), text.end(), [](char16_t c) { return c >= 0x80; });
    return text.size() + std::size_t(wide);
}

} // namespace travik::terminal
