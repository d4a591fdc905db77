#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace travik::terminal {

// The rates the serial line offers, "Custom" first; a rate's ordinal is its index here.
inline constexpr std::array<std::string_view, 35> kBaudRates = {
    "Custom",  "110",     "300",     "600",     "1200",     "2400",     "4800",
    "9600",    "14400",   "19200",   "28800",   "38400",    "56000",    "57600",
    "115200",  "128000",  "153600",  "230400",  "256000",   "460800",   "921600",
    "1000000", "1500000", "2000000", "2500000", "3000000",  "4000000",  "5000000",
    "6000000", "7500000", "8000000", "9000000", "10000000", "12000000", "15000000"};

inline constexpr int kCustomBaudOrdinal = 0;
inline constexpr int kDefaultBaudOrdinal = 7; // "9600"

inline constexpr std::array<std::string_view, 5> kParityTexts = {"None", "Odd", "Even", "Mark",
                                                                 "Space"};
inline constexpr std::array<std::string_view, 3> kStopBitsTexts = {"1", "1.5", "2"};

// The highest COM number that has a chip type.
inline constexpr int kMaxComNumber = 256;
// The chip type of a standard (built-in) port; its list is also the list of unknown chips.
inline constexpr int kStandardPortChip = 0;

// The baud list offered for a chip type: the first rates of kBaudRates, so that an item's index
// is its rate's ordinal. CH340/CH341 and STMicroelectronics to 2000000, FTDI to 3000000,
// Prolific and Silicon Labs to 115200, Exar to 1000000, CH347 to 9000000, others to 115200.
std::span<const std::string_view> baudListForChip(int chipTypeCode);

// The chip type of COM number comNumber from a table indexed by COM number - 1; a number
// outside 1..256 or outside the table is a standard port.
template <class ChipTable> int chipTypeOfPort(int comNumber, const ChipTable& chipTypeByComNumber) {
    const std::size_t tableSize = std::size(chipTypeByComNumber);
    if (comNumber < 1 || comNumber > kMaxComNumber || std::size_t(comNumber) > tableSize)
        return kStandardPortChip;
    return static_cast<int>(chipTypeByComNumber[std::size_t(comNumber - 1)]);
}

template <class ChipTable>
std::span<const std::string_view> baudListForPort(int comNumber,
                                                  const ChipTable& chipTypeByComNumber) {
    return baudListForChip(chipTypeOfPort(comNumber, chipTypeByComNumber));
}

// The serial line's text-to-rate conversion: the ordinal of the rate whose text equals text
// without regard to case, else the ordinal of 9600.
int baudOrdinalOfText(std::string_view text);
// The rate in bits per second of an ordinal; none for "Custom" or an ordinal out of range.
std::optional<std::uint32_t> baudOfOrdinal(int ordinal);

} // namespace travik::terminal
