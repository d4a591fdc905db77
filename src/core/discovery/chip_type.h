#pragma once

#include "core/discovery/serial_device.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travik::discovery {

// The chip behind a port; it decides which baud rates the port offers.
enum class ChipTypeCode : std::uint8_t {
    Standard = 0, // built-in port
    Ch340 = 1,    // CH340 or CH341
    StMicro = 2,
    Ftdi = 3, // FTDI or a generic USB serial port
    Prolific = 4,
    SiliconLabs = 5,
    Exar = 6,
    Ch347 = 7,
    Unknown = 255,
};

// Element n - 1 holds the chip of COM number n.
using ChipTypeTable = std::array<ChipTypeCode, 256>;

// Every COM number's chip unknown.
inline constexpr ChipTypeTable kNoChipsKnown = [] {
    ChipTypeTable table{};
    table.fill(ChipTypeCode::Unknown);
    return table;
}();

inline constexpr std::uint16_t kStMicroVendorId = 0x0483;

// The chip named in a device line: of the patterns "CH341", "CH340", "CH347", "STMic", "FTDI",
// "USB Serial Port", "Proli", "Silicon Labs", "Exar Corporation" and "标准端口", the match
// that ends nearest the start of the line wins, which is normally the friendly name's.
std::optional<ChipTypeCode> ChipTypeOfLine(std::string_view line);

// The chip of COM number n; Unknown for a number outside 1 to 256.
ChipTypeCode ChipTypeOf(const ChipTypeTable& table, int comNumber);

// The port name ("COM5") of the skip-th device (from 0) with the ST vendor id, taken from the
// one to three digits after "(COM" in its friendly name; a device whose name has none is
// passed over.
std::optional<std::string> FindStVirtualComPort(const std::vector<SerialDevice>& devices, int skip);

// Marks the port of the first ST device as StMicro, whatever its line said.
void MarkStVirtualComPort(ChipTypeTable& table, const std::vector<SerialDevice>& devices);

} // namespace travik::discovery
