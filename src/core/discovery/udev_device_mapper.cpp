/*
 * Turns the property map gathered for one tty into a SerialDevice, or rejects it. MapSerialDevice
 * drops ttys without a sysname or parent, and ttyS slots of type "0". It fills in the device node
 * and a path-based identity, then names the device by one of three branches: USB (driver table,
 * product and maker strings, locations, vendor id, serial-based identity), built-in ttyS
 * (localized standard texts), or anything else (its sysname). All lookups go through `get`, which
 * treats an empty value like a missing key, so every firmOf chain skips blank properties.
 */
#include "core/discovery/udev_device_mapper.h"

#include "core/discovery/discovery_texts.h"

#include <charconv>

namespace travik::discovery {

namespace {

struct DriverNaming {
    std::string_view driver;
    std::string_view description;
    std::string_view maker; // empty: the device's own
};

constexpr DriverNaming kDrivers[] = {
    {"ch341", "USB-SERIAL CH340", ""},
    {"ftdi_sio", "USB Serial Port", ""},
    {"pl2303", "Prolific USB-to-Serial Comm Port", ""},
    {"cp210x", "Silicon Labs CP210x USB to UART Bridge", ""},
    {"xr_serial", "Exar USB UART", "Exar Corporation"},
};

// Linear scan for an exact driver match; a driver absent from kDrivers, such as cdc_acm, gives
// nullptr.
const DriverNaming* namingOf(std::string_view driver) {
    for (const DriverNaming& d : kDrivers) {
        if (d.driver == driver)
            return &d;
    }
    return nullptr;
}

// An empty value counts as missing, so a blank property does not stop a fallback chain.
std::optional<std::string> get(const DeviceProperties& p, std::string_view key) {
    const auto it = p.find(key);
    if (it == p.end() || it->second.empty())
        return std::nullopt;
    return it->second;
}

// Returns the first engaged candidate, else an empty string; for example, firstOf({get(p,
// key::kVendorId)}) gives "" when the vendor id is absent.
std::string firstOf(std::initializer_list<std::optional<std::string>> candidates) {
    for (const std::optional<std::string>& c : candidates) {
        if (c)
            return *c;
    }
    return {};
}

// The whole text must be hex digits that fit 16 bits: "1a86" gives 0x1A86, while "1a86x" (ptr
// short of end) and "12345" (out of range) give nullopt.
std::optional<std::uint16_t> parseHex16(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    std::uint16_t value = 0;
    const char* end = text->data() + text->size();
    const auto [ptr, ec] = std::from_chars(text->data(), end, value, 16);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Identities are one word in the map file.
std::string oneWord(std::string text) {
    // Control characters, the blank and DEL become '_', while bytes from 0x80 up stay;
    // "usb:1a86:7523:A B:00" becomes "usb:1a86:7523:A_B:00".
    for (char& c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7F')
            c = '_';
    }
    return text;
}

void nameUsbDevice(const DeviceProperties& p, int uiLanguage, SerialDevice& device) {
    const std::optional<std::string> driver = get(p, key::kUsbDriver);
    const DriverNaming* naming = driver ? namingOf(*driver) : nullptr;
    // A known driver's fixed description replaces whatever the device reports about itself.
    if (naming) {
        device.description = naming->description;
    } else {
        device.description = firstOf({get(p, key::kProduct), get(p, key::kModelFromDatabase),
                                      std::string(kUsbSerialDeviceDescription.in(uiLanguage))});
    }
    // The table's maker is used only when it is non-empty; otherwise the device's manufacturer
    // string, then the database vendor, apply.
    if (naming && !naming->maker.empty())
        device.maker = naming->maker;
    else
        device.maker = firstOf({get(p, key::kManufacturer), get(p, key::kVendorFromDatabase)});
}

} // namespace

std::optional<int> StandardPortIndex(std::string_view sysname) {
    constexpr std::string_view kPrefix = "ttyS";
    // At least one character must follow the prefix, so "ttyS" alone gives nullopt.
    if (sysname.size() <= kPrefix.size() || sysname.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    int index = 0;
    const char* end = sysname.data() + sysname.size();
    const auto [ptr, ec] = std::from_chars(sysname.data() + kPrefix.size(), end, index);
    // from_chars accepts a leading '-', so "ttyS-1" is caught by the sign check, and "ttyS1a" by
    // ptr != end.
    if (ec != std::errc() || ptr != end || index < 0)
        return std::nullopt;
    return index;
}

std::optional<SerialDevice> MapSerialDevice(const DeviceProperties& p, int uiLanguage) {
    const std::optional<std::string> sysname = get(p, key::kSysname);
    if (!sysname || !get(p, key::kParent))
        return std::nullopt;
    const bool standard = StandardPortIndex(*sysname).has_value();
    // A missing TTY_TYPE makes `get` return nullopt, which is not equal to "0", so a ttyS whose
    // type could not be read is kept.
    if (standard && get(p, key::kTtyType) == "0")
        return std::nullopt;

    SerialDevice device;
    device.sysname = *sysname;
    // Without DEVNAME, the node is assumed to be /dev/ plus the sysname.
    device.deviceNode = firstOf({get(p, key::kDevName), "/dev/" + *sysname});
    // The most stable path present is chosen, in the order ID_PATH, USB interface, parent, then
    // the tty's own sysfs path.
    device.physicalPath =
        "path:" + oneWord(firstOf({get(p, key::kIdPath), get(p, key::kUsbInterfaceDevPath),
                                   get(p, key::kParentDevPath), get(p, key::kDevPath)}));
    // Identity defaults to the physical path; only a USB device with a serial number replaces it
    // below.
    device.identity = device.physicalPath;

    if (const std::optional<std::string> usbDevice = get(p, key::kUsbDevice)) {
        nameUsbDevice(p, uiLanguage, device);
        // The own location is the interface's port path, else the USB device's own.
        device.ownLocation = firstOf({get(p, key::kUsbInterface), usbDevice});
        device.parentLocation = usbDevice;
        device.parentIsUsb = true;
        device.vendorId = parseHex16(get(p, key::kVendorId));
        if (const std::optional<std::string> serial = get(p, key::kSerial)) {
            // Missing vendor, model or interface number leaves an empty field between colons, e.g.
            // "usb:1a86::SER:".
            device.identity = oneWord("usb:" + firstOf({get(p, key::kVendorId)}) + ':' +
                                      firstOf({get(p, key::kModelId)}) + ':' + *serial + ':' +
                                      firstOf({get(p, key::kUsbInterfaceNum)}));
        }
    } else if (standard) {
        device.description = kStandardPortDescription.in(uiLanguage);
        device.maker = kStandardPortMaker.in(uiLanguage);
    } else {
        device.description = *sysname;
    }
    // A non-USB tty on a PCI parent gets the parent's sysname as its location, while USB devices
    // keep their USB parent.
    if (!device.parentIsUsb && get(p, key::kParentSubsystem) == "pci")
        device.parentLocation = get(p, key::kParent);
    return device;
}

} // namespace travik::discovery
