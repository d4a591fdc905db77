#pragma once

#include "core/discovery/serial_device.h"
#include "platform/com_port_map.h"
#include "platform/serial_device_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travik {

// The serial ports of the machine as COM names. One enumeration feeds the port list, the
// device lines and the USB serial list, so that they agree; it lasts until the next one.
class PortDiscovery {
public:
    PortDiscovery(SerialDeviceSource& source, const ComPortMap& map) : source_(source), map_(map) {}

    // Enumerates afresh and numbers the devices; false (and no devices) when the serial
    // devices cannot be listed.
    bool rescan();

    // Rescans and replaces `names` with the COM names found, ascending; returns their count,
    // or -1 with `names` left as they were when the devices cannot be listed. Nothing is
    // opened.
    int ProbeComPorts(std::vector<std::string>& names);

    // The devices of the last scan, numbered, each port bound in the map file among them.
    const std::vector<discovery::SerialDevice>& devices() const { return devices_; }

    // The path the serial line opens for a COM name of the last scan.
    std::optional<std::string> deviceNodeOf(std::string_view portName) const;

private:
    SerialDeviceSource& source_;
    const ComPortMap& map_;
    std::vector<discovery::SerialDevice> devices_;
};

} // namespace travik
