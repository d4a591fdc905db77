/*
 * Picks the baud list for a chip type and converts between rate text, ordinal and bits per second,
 * all through kBaudRates.
 */
#include "core/terminal/line_settings.h"

#include <charconv>

namespace travik::terminal {

namespace {

// Returns the last ordinal offered, and the list runs from 0 to it. Code 3 gives 25, which is the
// 26 entries "Custom" through 3000000.
std::size_t lastOrdinalForChip(int chipTypeCode) {
    switch (chipTypeCode) {
    case 1: // CH340 / CH341
    case 2: // STMicroelectronics
        return 23;
    case 3: // FTDI or generic USB serial port
        return 25;
    case 6: // Exar
        return 21;
    case 7: // CH347
        return 31;
    default: // Prolific, Silicon Labs, standard port, unknown chip
        return 14;
    }
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

std::span<const std::string_view> baudListForChip(int chipTypeCode) {
    return std::span(kBaudRates).first(lastOrdinalForChip(chipTypeCode) + 1);
}

int baudOrdinalOfText(std::string_view text) {
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        if (equalIgnoringCase(text, kBaudRates[i]))
            return int(i);
    return kDefaultBaudOrdinal;
}

std::optional<std::uint32_t> baudOfOrdinal(int ordinal) {
    // "Custom" has no number, so ordinal 0 and any index outside the table give none.
    if (ordinal <= kCustomBaudOrdinal || ordinal >= int(kBaudRates.size()))
        return std::nullopt;
    const std::string_view text = kBaudRates[std::size_t(ordinal)];
    std::uint32_t rate = 0;
    // Every entry after "Custom" is all digits and fits in 32 bits, so from_chars fills rate with
    // the whole number.
    std::from_chars(text.data(), text.data() + text.size(), rate);
    return rate;
}

} // namespace travik::terminal
