// The COM number file on any text: the numbers it hands out are unique, the built-in ports
// keep theirs, no device takes a bound one, and they survive a restart: the file written back
// numbers the same devices the same way and needs no further change.
#include "core/discovery/com_port_map_file.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

namespace {

using travik::discovery::ComPortMapFile;
using travik::discovery::SerialDevice;

using travik::test::Require;

SerialDevice device(std::string sysname, std::string identity, std::string path) {
    SerialDevice d;
    d.sysname = std::move(sysname);
    d.identity = std::move(identity);
    d.physicalPath = std::move(path);
    return d;
}

// Two built-in ports, two adapters sharing an identity, and devices the file may remember.
std::vector<SerialDevice> devicesFor(const ComPortMapFile& file) {
    std::vector<SerialDevice> devices = {
        device("ttyS0", "path:pnp-0", "path:pnp-0"),
        device("ttyS4", "path:pnp-4", "path:pnp-4"),
        device("ttyUSB0", "usb:1a86:7523::00", "path:usb-1"),
        device("ttyUSB1", "usb:1a86:7523::00", "path:usb-2"),
    };
    int n = 0;
    for (const auto& [identity, number] : file.remembered()) {
        if (n++ == 3)
            break;
        devices.push_back(device("ttyACM" + std::to_string(n), identity, "path:acm"));
    }
    return devices;
}

std::vector<int> numbersOf(const std::vector<SerialDevice>& devices) {
    std::vector<int> numbers;
    for (const SerialDevice& d : devices)
        numbers.push_back(d.comNumber);
    return numbers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ComPortMapFile first(text);
    std::vector<SerialDevice> devices = devicesFor(first);
    first.assign(devices);

    Require(devices[0].comNumber == 1 && devices[1].comNumber == 5);
    std::set<int> given;
    for (const SerialDevice& d : devices) {
        Require(d.comNumber >= 0 && d.comNumber <= 256);
        if (d.comNumber == 0)
            continue;
        Require(given.insert(d.comNumber).second);
        if (d.sysname.starts_with("ttyS"))
            continue;
        Require(!first.bindings().count(d.comNumber));
    }

    const std::string written = first.text();
    ComPortMapFile restarted(written);
    std::vector<SerialDevice> again = devices;
    for (SerialDevice& d : again)
        d.comNumber = 0;
    restarted.assign(again);
    Require(numbersOf(again) == numbersOf(devices));
    Require(!restarted.changed());
    Require(restarted.text() == written);
    Require(restarted.bindings() == first.bindings());
    return 0;
}
