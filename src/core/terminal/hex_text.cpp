/*
 * Turns HEX text into bytes in two passes. NormalizeHexText drops blanks and tabs and regroups the
 * rest into pairs, each followed by a blank. HexTextToBytes then reads every three-character group
 * as one byte. SendDataOf chooses this path, or takes the text's bytes unchanged.
 */
#include "core/terminal/hex_text.h"

#include "core/terminal/terminal_texts.h"

namespace travik::terminal {

namespace {

int nibble(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::string NormalizeHexText(std::string_view text) {
    // A lone character fails even though it could be padded: "A" gives empty, which HexTextToBytes
    // reports as TooShort.
    if (text.size() < 2)
        return {};
    std::string collected;
    collected.reserve(text.size() + 1);
    for (char c : text)
        if (c != ' ' && c != '\t')
            collected.push_back(c);
    if (collected.empty())
        return {};
    // For example, "A BC" collects to "ABC", pads to "ABC0", and comes out as "AB C0 ".
    if (collected.size() % 2 != 0)
        collected.push_back('0');
    std::string pairs;
    pairs.reserve(collected.size() / 2 * 3);
    for (std::size_t i = 0; i < collected.size(); i += 2) {
        pairs.append(collected, i, 2);
        pairs.push_back(' ');
    }
    return pairs;
}

Expected<std::vector<std::uint8_t>, HexTextError> HexTextToBytes(std::string_view text) {
    const std::string pairs = NormalizeHexText(text);
    if (pairs.empty())
        return unexpected(HexTextError::TooShort);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pairs.size() / 3);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 3) {
        const int high = nibble(pairs[i]);
        const int low = nibble(pairs[i + 1]);
        // One bad digit ends the parse, so a text that is only partly readable yields no bytes.
        if (high < 0 || low < 0)
            return unexpected(HexTextError::BadDigit);
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

Expected<std::vector<std::uint8_t>, HexTextError> SendDataOf(std::string_view text, bool hex) {
    if (hex)
        return HexTextToBytes(text);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string_view hexTextErrorText(HexTextError error) {
    return error == HexTextError::BadDigit ? texts::kHexBadDigit : texts::kHexTooShort;
}

} // namespace travik::terminal
