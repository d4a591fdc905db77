/*
 * Builds the USB serial list: one padded line per COM number plus the matching port names, with
 * widths counted in UTF-16 code units. BuildUsbSerialList formats every device whose friendly name
 * yields a number and stores the line in a slot by number, so later devices replace earlier ones.
 * It then walks the slots in ascending order.
 */
#include "core/discovery/usb_serial_list.h"

#include "core/common/utf8.h"
#include "core/discovery/com_number.h"
#include "core/discovery/device_line.h"

#include <array>

namespace travik::discovery {

namespace {

constexpr std::size_t kNameUnits = 24;
constexpr std::size_t kMakerUnits = 45;

// The list is read through the wide setup calls: its widths count UTF-16 code units.
void padToUnits(std::string& line, std::size_t units) {
    const std::size_t used = Utf16Length(line);
    if (used < units)
        line.append(units - used, ' ');
}

std::optional<std::string> locationPart(const SerialDevice& device) {
    // Only a length of exactly 38 units falls back to the parent USB location; one of 37 or 40
    // units is kept.
    if (device.ownLocation && Utf16Length(*device.ownLocation) != kLongLocationWidth)
        return device.ownLocation;
    return GetParentUsbLocation(device);
}

} // namespace

int UsbSerialComNumber(std::string_view friendlyName) {
    const std::size_t at = friendlyName.find("(COM");
    if (at != std::string_view::npos) {
        const std::size_t digit = at + 4;
        // "(COM" followed by a digit is read in place; "(COMx" or a name without "(COM" falls
        // through to ComNumberOf.
        if (digit < friendlyName.size() && friendlyName[digit] >= '0' && friendlyName[digit] <= '9')
            return ComNumberAt(friendlyName, digit);
    }
    return ComNumberOf(friendlyName);
}

std::optional<std::string> GetParentUsbLocation(const SerialDevice& device) {
    if (!device.parentIsUsb)
        return std::nullopt;
    return device.parentLocation;
}

UsbSerialList BuildUsbSerialList(const std::vector<SerialDevice>& devices) {
    std::array<std::optional<std::string>, kMaxComNumber> slots;
    for (const SerialDevice& device : devices) {
        const std::string name = FriendlyName(device);
        const int n = UsbSerialComNumber(name);
        // Devices whose name gives no port number stay out of the list.
        if (n == 0)
            continue;
        std::string line = name;
        padToUnits(line, kNameUnits);
        // The maker field is appended even when empty, so every line keeps the maker column.
        line += ' ' + device.maker;
        padToUnits(line, kMakerUnits);
        if (const std::optional<std::string> location = locationPart(device))
            line += ' ' + *location;
        slots[n - 1] = std::move(line);
    }
    UsbSerialList list;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i]) {
            // Slot i holds port number i + 1.
            list.portNames.push_back(' ' + ComPortName(static_cast<int>(i) + 1));
            list.lines.push_back(' ' + *slots[i]);
        }
    }
    return list;
}

} // namespace travik::discovery
