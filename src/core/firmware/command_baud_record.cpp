/*
 * Stores the command baud rate as a padded rate text encoded in Base64, reads it back, and builds
 * the Setup menu captions for the rate in force. EncodeCommandBaudRate pads the rate with
 * CommandBaudRateText and encodes it with Base64Encode. DecodeCommandBaudRate decodes with
 * Base64Decode and falls back to the default rate text whenever the first 12 bytes do not hold 6
 * or 7 digits followed by an underscore. Both Base64 directions share one character mapping, split
 * over Base64Char and Base64Value.
 */
#include "core/firmware/command_baud_record.h"

#include <algorithm>

namespace travik::firmware {

namespace {

// Maps a 6-bit value to its alphabet character; 62 gives "+", and 63 or anything larger gives "/".
char Base64Char(unsigned value) {
    if (value < 26)
        return static_cast<char>('A' + value);
    if (value < 52)
        return static_cast<char>('a' + value - 26);
    if (value < 62)
        return static_cast<char>('0' + value - 52);
    return value == 62 ? '+' : '/';
}

// Inverse of Base64Char for alphabet characters; any other character, "=" included, falls through
// to the last branch and reads as 63.
unsigned Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned>(c - 'a' + 26);
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0' + 52);
    return c == '+' ? 62 : 63;
}

// The filter Base64Decode keeps: the alphabet plus "=", which has to survive so the decoder can
// see padding.
bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/' || c == '=';
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
    std::string out;
    // Four characters per started group of three bytes: the 12 rate-text bytes give 16 characters,
    // the record length.
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t left = data.size() - i;
        const unsigned b1 = data[i];
        // Missing bytes of the last group read as zero so the shifts below stay the same for every
        // group.
        const unsigned b2 = left > 1 ? data[i + 1] : 0;
        const unsigned b3 = left > 2 ? data[i + 2] : 0;
        // A single byte 0x4D becomes "TQ==": 0x4D >> 2 is 19 ("T"), its low two bits shifted up
        // give 16 ("Q"), and the missing second and third bytes turn into "=".
        out += Base64Char(b1 >> 2);
        out += Base64Char(((b1 & 0x03) << 4) | (b2 >> 4));
        out += left > 1 ? Base64Char(((b2 & 0x0F) << 2) | (b3 >> 6)) : '=';
        out += left > 2 ? Base64Char(b3 & 0x3F) : '=';
    }
    return out;
}

std::vector<std::uint8_t> Base64Decode(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), IsBase64Char);
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < kept.size(); i += 4) {
        std::string group = kept.substr(i, 4);
        // A group cut short is padded with "A", value 0, so a trailing two-character group such as
        // "TQ" still yields three bytes, 0x4D, 0x00, 0x00.
        group.resize(4, 'A');
        const unsigned v1 = Base64Value(group[0]);
        const unsigned v2 = Base64Value(group[1]);
        const unsigned v3 = Base64Value(group[2]);
        const unsigned v4 = Base64Value(group[3]);
        out.push_back(static_cast<std::uint8_t>((v1 << 2) | (v2 >> 4)));
        // Only "=" in the third or fourth place suppresses a byte; an "=" in the first or second
        // place is decoded as 63.
        if (group[2] != '=')
            out.push_back(static_cast<std::uint8_t>(((v2 & 0x0F) << 4) | (v3 >> 2)));
        if (group[3] != '=')
            out.push_back(static_cast<std::uint8_t>(((v3 & 0x03) << 6) | v4));
    }
    return out;
}

std::string CommandBaudRateText(int rate) {
    std::string text = std::to_string(rate);
    // Pads shorter texts with "_" to nine characters; a text of nine or more characters stays as
    // it is.
    if (text.size() < 9)
        text.resize(9, '_');
    return text + "bps";
}

std::string EncodeCommandBaudRate(int rate) {
    const std::string text = CommandBaudRateText(rate);
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string DecodeCommandBaudRate(std::string_view record) {
    const std::vector<std::uint8_t> bytes = Base64Decode(record);
    // Fewer than 12 decoded bytes cannot hold a rate text, so the default comes back.
    if (bytes.size() < 12)
        return std::string(kDefaultCommandBaudRate);
    const std::string text(bytes.begin(), bytes.begin() + 12);
    // The underscore after the digits sits at index 6 for a six-digit rate ("115200___bps") and at
    // index 7 for a seven-digit one ("1000000__bps"). Index 6 is tried first, and only the digits
    // before the first underscore found are checked.
    for (std::size_t digits : {6u, 7u}) {
        if (text[digits] == '_')
            return AllDigits(text.substr(0, digits)) ? text.substr(0, digits)
                                                     : std::string(kDefaultCommandBaudRate);
    }
    return std::string(kDefaultCommandBaudRate);
}

std::optional<std::array<std::string, 5>> CommandBaudCaptions(std::string_view rate) {
    // The text is compared with each offered rate's decimal form, so "0115200" or "115200 "
    // matches none.
    const auto inForce = std::find_if(kCommandBaudRates.begin(), kCommandBaudRates.end(),
                                      [&](int r) { return std::to_string(r) == rate; });
    if (inForce == kCommandBaudRates.end())
        return std::nullopt;
    std::array<std::string, 5> captions;
    // The in-force entry is recognised by its address, so exactly one item is marked; "230400"
    // gives "[ ] Command BaudRate (115200 bit/s)" first and "[v] Command BaudRate (230400 bit/s)"
    // second.
    for (std::size_t i = 0; i < kCommandBaudRates.size(); ++i)
        captions[i] = std::string(&kCommandBaudRates[i] == &*inForce ? "[v]" : "[ ]") +
                      " Command BaudRate (" + std::to_string(kCommandBaudRates[i]) + " bit/s)";
    return captions;
}

} // namespace travik::firmware
