/*
 * Keeps one list of serial devices per scan. rescan fills it from the source and adds an entry for
 * each port the map binds; ProbeComPorts turns its COM numbers into sorted names; deviceNodeOf
 * maps a name back to a node from the same list.
 */
#include "platform/port_discovery.h"

#include "core/discovery/com_number.h"

#include <algorithm>

namespace travik {

using discovery::ComNumberOf;
using discovery::ComPortName;
using discovery::SerialDevice;

bool PortDiscovery::rescan() {
    std::optional<std::vector<SerialDevice>> found = source_.enumerate();
    // Cleared first, so a failed enumeration leaves no devices from the previous scan.
    devices_.clear();
    if (!found)
        return false;
    devices_ = std::move(*found);
    // Every name field of a bound port's entry is its path, and its COM number comes from the map.
    for (const BoundPort& port : map_.assign(devices_)) {
        SerialDevice bound;
        bound.sysname = port.path;
        bound.deviceNode = port.path;
        bound.description = port.path;
        bound.identity = port.path;
        bound.physicalPath = port.path;
        bound.comNumber = port.comNumber;
        devices_.push_back(std::move(bound));
    }
    return true;
}

int PortDiscovery::ProbeComPorts(std::vector<std::string>& names) {
    if (!rescan())
        return -1;
    std::vector<int> numbers;
    for (const SerialDevice& device : devices_) {
        // Devices with number 0 have no COM name and are skipped.
        if (device.comNumber != 0)
            numbers.push_back(device.comNumber);
    }
    // Sorted as numbers, so COM10 comes after COM9, not after COM1.
    std::sort(numbers.begin(), numbers.end());
    names.clear();
    for (int n : numbers)
        names.push_back(ComPortName(n));
    return static_cast<int>(names.size());
}

std::optional<std::string> PortDiscovery::deviceNodeOf(std::string_view portName) const {
    const int n = ComNumberOf(portName);
    // Only the exact name ComPortName would give for its own number is accepted.
    if (n == 0 || portName != ComPortName(n))
        return std::nullopt;
    for (const SerialDevice& device : devices_) {
        // When several devices share a number, the first in the list wins.
        if (device.comNumber == n)
            return device.deviceNode;
    }
    return std::nullopt;
}

} // namespace travik
