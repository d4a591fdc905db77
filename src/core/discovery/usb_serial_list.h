#pragma once

#include "core/discovery/serial_device.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travik::discovery {

// The port number of a friendly name in the USB serial list: the digits after "(COM", or the
// number ComNumberOf finds when the name has none. 0 when the name gives no port from 1 to 256.
int UsbSerialComNumber(std::string_view friendlyName);

// The place of the device's parent on the USB tree, when the parent is a USB device.
std::optional<std::string> GetParentUsbLocation(const SerialDevice& device);

// One entry per port number, ascending; a later device with the same number replaces an
// earlier one. Each port name and each line is preceded by one blank. A line is the friendly
// name padded to 24 UTF-16 code units, a blank and the maker padded to 45, and a blank and the
// location: the device's own unless it is exactly 38 code units long, else the parent USB
// device's; nothing when that cannot be had.
struct UsbSerialList {
    std::vector<std::string> portNames;
    std::vector<std::string> lines;
};
UsbSerialList BuildUsbSerialList(const std::vector<SerialDevice>& devices);

} // namespace travik::discovery
