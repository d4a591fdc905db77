#pragma once

#include "core/common/ansi_text.h"
#include "core/discovery/serial_device.h"

#include <string>

namespace travik::discovery {

// Locations this wide or wider are bus paths that say little; the parent's place is shown.
inline constexpr std::size_t kLongLocationWidth = 38;

// One line of the device views: a blank and the friendly name padded to column 24, a blank and
// the maker padded to column 45, a blank and the location, columns counted by `widthOf`. An
// empty name or maker leaves its field out; a location of 38 columns or more gives way to the
// parent's (or to nothing), a missing one to the parent's, and with neither the line ends in
// " - ".
std::string DeviceLine(const SerialDevice& device, const AnsiWidth& widthOf);

} // namespace travik::discovery
