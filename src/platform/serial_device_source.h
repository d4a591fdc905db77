#pragma once

#include "core/discovery/serial_device.h"

#include <optional>
#include <vector>

namespace travik {

// Where discovery learns which serial devices are present. Tests put their own in its place.
class SerialDeviceSource {
public:
    virtual ~SerialDeviceSource() = default;

    // The serial devices present now, in a stable order, without COM numbers; nothing when
    // they cannot be listed at all.
    virtual std::optional<std::vector<discovery::SerialDevice>> enumerate() = 0;
};

} // namespace travik
