#include "core/discovery/device_line.h"

#include "core/discovery/text_width.h"

namespace travik::discovery {

namespace {

constexpr std::size_t kNameColumns = 24;
constexpr std::size_t kMakerColumns = 45;

} // namespace

std::string DeviceLine(const SerialDevice& device) {
    std::string line;
    const std::string name = FriendlyName(device);
    if (!name.empty()) {
        line += ' ' + name;
        PadToWidth(line, kNameColumns);
    }
    if (!device.maker.empty()) {
        line += ' ' + device.maker;
        PadToWidth(line, kMakerColumns);
    }
    if (device.ownLocation) {
        if (DisplayWidth(*device.ownLocation) < kLongLocationWidth)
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
