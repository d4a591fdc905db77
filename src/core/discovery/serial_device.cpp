/*
 * Forms a device's displayed name, adding the ComPortName text in parentheses once a number is
 * assigned.
 */
#include "core/discovery/serial_device.h"

#include "core/discovery/com_number.h"

namespace travik::discovery {

std::string FriendlyName(const SerialDevice& device) {
    if (device.comNumber == 0)
        return device.description;
    return device.description + " (" + ComPortName(device.comNumber) + ")";
}

} // namespace travik::discovery
