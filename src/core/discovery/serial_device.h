#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace travik::discovery {

// One serial device of the machine as discovery sees it. Texts are UTF-8.
struct SerialDevice {
    std::string sysname;    // kernel name, "ttyUSB0"; a bound port's path for a user binding
    std::string deviceNode; // what the serial line opens, "/dev/ttyUSB0"
    std::string description;
    std::string maker; // may be empty
    std::optional<std::string> ownLocation;
    std::optional<std::string> parentLocation;
    bool parentIsUsb = false;
    std::optional<std::uint16_t> vendorId; // USB vendor id
    // What the COM number is remembered by: "usb:vid:pid:serial:interface" when the device
    // carries a serial number, else its physical path. `physicalPath` ("path:...") breaks a tie
    // between two present devices with the same identity.
    std::string identity;
    std::string physicalPath;
    int comNumber = 0; // 0 while none is assigned
};

// The name the device lists show: the description followed by " (COMn)" once the device has a
// number.
std::string FriendlyName(const SerialDevice& device);

} // namespace travik::discovery
