/*
 * Builds the one text line a device view shows for a serial device, appending name, maker and
 * location left to right and padding after each so the next field starts at a fixed column.
 */
#include "core/discovery/device_line.h"

namespace travik::discovery {

namespace {

constexpr std::size_t kNameColumns = 24;
constexpr std::size_t kMakerColumns = 45;

// Blanks until the line is `width` columns wide; a wider line stays as it is.
void padTo(std::string& line, std::size_t width, const AnsiWidth& widthOf) {
    // Columns come from AnsiLength with the caller's `widthOf`, not from the byte count, so a
    // multi-byte character counts as whatever width `widthOf` gives it.
    const std::size_t used = AnsiLength(line, widthOf);
    if (used < width)
        line.append(width - used, ' ');
}

} // namespace

std::string DeviceLine(const SerialDevice& device, const AnsiWidth& widthOf) {
    std::string line;
    const std::string name = FriendlyName(device);
    if (!name.empty()) {
        line += ' ' + name;
        padTo(line, kNameColumns, widthOf);
    }
    if (!device.maker.empty()) {
        line += ' ' + device.maker;
        padTo(line, kMakerColumns, widthOf);
    }
    if (device.ownLocation) {
        // Example: a 40-column own location gives way to the parent's location; with no parent
        // nothing is appended, and the line ends at the maker's padding.
        if (AnsiLength(*device.ownLocation, widthOf) < kLongLocationWidth)
            line += ' ' + *device.ownLocation;
        else if (device.parentLocation)
            line += ' ' + *device.parentLocation;
    } else if (device.parentLocation) {
        line += ' ' + *device.parentLocation;
    } else {
        line += " - ";
    }
    return line;
}

} // namespace travik::discovery
