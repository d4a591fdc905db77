#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travik::firmware {

// The command baud rate lives in the executable as a marker followed by the Base64 encoding
// of a 12-character rate text ("115200___bps"): the rate, underscores up to 9 characters,
// then "bps".
inline constexpr std::string_view kCommandBaudMarker = "Command_BaudRate _#";
inline constexpr std::size_t kCommandBaudRecordLength = 16;
inline constexpr std::string_view kDefaultCommandBaudRate = "115200";

// The rates the Setup menu offers, in menu order.
inline constexpr std::array<int, 5> kCommandBaudRates{115200, 230400, 460800, 921600, 1000000};

// Standard Base64 ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" filling the last group).
std::string Base64Encode(std::span<const std::uint8_t> data);

// A forgiving decoder: characters outside the alphabet and "=" are dropped, a last group cut
// short is completed with "A", and "=" in place of the third or fourth character of a group
// drops the byte it would carry; "=" anywhere else counts as 63.
std::vector<std::uint8_t> Base64Decode(std::string_view text);

// "115200" -> "115200___bps", 1000000 -> "1000000__bps".
std::string CommandBaudRateText(int rate);

// The 16 record characters that hold a rate.
std::string EncodeCommandBaudRate(int rate);

// The rate a record holds, as 6 or 7 decimal digits; any record that does not decode to such a
// rate followed by "_" gives "115200".
std::string DecodeCommandBaudRate(std::string_view record);

// Captions of the five menu items for the rate in force: the matching item marked "[v]", the
// others "[ ]"; none when the rate is not one of the five (the designed captions stay).
std::optional<std::array<std::string, 5>> CommandBaudCaptions(std::string_view rate);

} // namespace travik::firmware
