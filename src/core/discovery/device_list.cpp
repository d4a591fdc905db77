/*
 * Turns discovered serial devices into the sorted lines of the device views and a table of chip
 * types indexed by port number. ListComPortDevices formats each device with DeviceLine, then
 * SortComDeviceLines moves one line per COM number to the front and stores that count in `picked`.
 * BuildDeviceList and DeviceLineOfPort look only at that leading part, and ViewText joins lines
 * for display.
 */
#include "core/discovery/device_list.h"

#include "core/discovery/com_number.h"
#include "core/discovery/device_line.h"

#include <array>

namespace travik::discovery {

namespace {

// The key is the number ComNumberAt reads just past "(COM"; a line without "(COM" gets 0, which
// the sort treats as unnumbered.
int deviceLineKey(std::string_view line) {
    const std::size_t at = line.find("(COM");
    return at == std::string_view::npos ? 0 : ComNumberAt(line, at + 4);
}

} // namespace

std::size_t SortComDeviceLines(std::vector<std::string>& lines) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::array<std::size_t, kMaxComNumber> slots;
    slots.fill(kNone);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int n = deviceLineKey(lines[i]);
        // A later line with the same number overwrites the slot. Example: A (COM3), B (COM3), C
        // (no number) sorts to B, A, C with 1 picked.
        if (n >= 1)
            slots[n - 1] = i;
    }
    std::vector<bool> taken(lines.size(), false);
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t index : slots) {
        if (index != kNone) {
            sorted.push_back(std::move(lines[index]));
            taken[index] = true;
        }
    }
    // The count is taken before the leftovers are appended, so it covers only the one-per-number
    // lines.
    const std::size_t picked = sorted.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!taken[i])
            sorted.push_back(std::move(lines[i]));
    }
    lines = std::move(sorted);
    return picked;
}

DeviceLines ListComPortDevices(const std::vector<SerialDevice>& devices, const AnsiWidth& widthOf) {
    DeviceLines result;
    result.lines.reserve(devices.size());
    for (const SerialDevice& device : devices)
        result.lines.push_back(DeviceLine(device, widthOf));
    result.picked = SortComDeviceLines(result.lines);
    return result;
}

DeviceList BuildDeviceList(const std::vector<SerialDevice>& devices, const AnsiWidth& widthOf) {
    DeviceList list{ListComPortDevices(devices, widthOf)};
    // Lines past `picked` are duplicates or unnumbered, so they never set a chip type.
    for (std::size_t i = 0; i < list.lines.picked; ++i) {
        const std::string& line = list.lines.lines[i];
        const int n = ComNumberOf(line);
        if (n == 0)
            continue;
        if (const std::optional<ChipTypeCode> chip = ChipTypeOfLine(line))
            list.chipTypes[n - 1] = *chip;
    }
    // This runs after the line-based chip types are filled, and it works on the raw devices rather
    // than on the lines.
    MarkStVirtualComPort(list.chipTypes, devices);
    return list;
}

std::optional<std::string> DeviceLineOfPort(const DeviceLines& lines, int comNumber) {
    std::optional<std::string> found;
    for (std::size_t i = 0; i < lines.picked; ++i) {
        // The scan does not stop at a match, so the last match wins. A comNumber of 0 never
        // matches and yields nullopt.
        if (comNumber != 0 && ComNumberOf(lines.lines[i]) == comNumber)
            found = lines.lines[i];
    }
    return found;
}

std::string ViewText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return text;
}

} // namespace travik::discovery
