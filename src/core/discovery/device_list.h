#pragma once

#include "core/common/ansi_text.h"
#include "core/discovery/chip_type.h"
#include "core/discovery/serial_device.h"

#include <optional>
#include <string>
#include <vector>

namespace travik::discovery {

// Sorts device lines in place by the number right after their first "(COM" and returns how
// many lines lead the result: one per number from 1 to 256, ascending, the last line of each
// number in the given order. Every other line (no number, a number above 256, or a number a
// later line also has) follows in its original order, so no device drops out of sight.
std::size_t SortComDeviceLines(std::vector<std::string>& lines);

// The device lines of the port devices, sorted.
struct DeviceLines {
    std::vector<std::string> lines;
    std::size_t picked = 0; // lines[0, picked): the one line per port number
};
DeviceLines ListComPortDevices(const std::vector<SerialDevice>& devices, const AnsiWidth& widthOf);

// What the device views show and what the port's chip is, from one set of devices.
struct DeviceList {
    DeviceLines lines;
    ChipTypeTable chipTypes = kNoChipsKnown;
};
DeviceList BuildDeviceList(const std::vector<SerialDevice>& devices, const AnsiWidth& widthOf);

// The device line shown beside the chosen port: the last line whose port number is n among
// the one-per-number lines.
std::optional<std::string> DeviceLineOfPort(const DeviceLines& lines, int comNumber);

// The text of a view that holds the lines, each followed by a line break.
std::string ViewText(const std::vector<std::string>& lines);

} // namespace travik::discovery
