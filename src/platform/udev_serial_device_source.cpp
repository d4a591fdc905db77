/*
 * Lists the serial terminals with hardware behind them and describes each one for the discovery
 * mapper. hardwareTerminals walks the tty class in sysfs and skips the virtual devices, so that
 * only the remaining paths are opened through udev. For each of them, propertiesOf gathers the
 * names and paths of the tty and of its parent, and, when there is a USB device above it, its
 * interface, its ids and strings, and the vendor and model names from the hardware database.
 * Values that are empty after trimming are left out. MapSerialDevice then decides which property
 * sets become devices, worded in the interface language.
 */
#include "platform/udev_serial_device_source.h"

#include "core/discovery/udev_device_mapper.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <dirent.h>
#include <libudev.h>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace travik {

using discovery::DeviceProperties;
namespace key = discovery::key;

namespace {

// Lets one unique_ptr alias release each kind of udev object with its own unref function.
struct UdevDeleter {
    void operator()(udev* p) const { udev_unref(p); }
    void operator()(udev_enumerate* p) const { udev_enumerate_unref(p); }
    void operator()(udev_device* p) const { udev_device_unref(p); }
    void operator()(udev_hwdb* p) const { udev_hwdb_unref(p); }
};
template <class T> using UdevPtr = std::unique_ptr<T, UdevDeleter>;

std::string trimmed(const char* text) {
    // A null value counts as empty. Only trailing spaces, tabs and line ends are cut: " a b \n"
    // becomes " a b", and text made only of whitespace becomes empty.
    std::string s = text ? text : "";
    const std::size_t end = s.find_last_not_of(" \t\r\n");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string upper(std::string text) {
    // The cast to unsigned char keeps toupper defined for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void put(DeviceProperties& p, std::string_view name, const char* value) {
    // Properties are only added when their value is non-empty after trimming, so a key that is
    // present always has text.
    std::string text = trimmed(value);
    if (!text.empty())
        p.emplace(std::string(name), std::move(text));
}

const char* property(udev_device* device, const char* name) {
    // Returns null for a null device as well as for a missing property, so callers can chain
    // lookups.
    return device ? udev_device_get_property_value(device, name) : nullptr;
}

const char* hwdbValue(udev_hwdb* hwdb, const std::string& modalias, std::string_view name) {
    if (!hwdb)
        return nullptr;
    // Without a database nothing is asked, and the name stays unset.
    udev_list_entry* entry;
    // Takes the first entry in the database's answer for this modalias whose name matches.
    udev_list_entry_foreach(entry, udev_hwdb_get_properties_list_entry(hwdb, modalias.c_str(), 0)) {
        if (udev_list_entry_get_name(entry) == name)
            return udev_list_entry_get_value(entry);
    }
    return nullptr;
}

void putUsb(DeviceProperties& p, udev_device* tty, udev_hwdb* hwdb) {
    if (udev_device* iface =
            udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_interface")) {
        put(p, key::kUsbInterface, udev_device_get_sysname(iface));
        put(p, key::kUsbInterfaceDevPath, udev_device_get_devpath(iface));
        put(p, key::kUsbDriver, udev_device_get_driver(iface));
        put(p, key::kUsbInterfaceNum, udev_device_get_sysattr_value(iface, "bInterfaceNumber"));
    }
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device");
    if (!usb)
        return;
    put(p, key::kUsbDevice, udev_device_get_sysname(usb));
    put(p, key::kVendorId, udev_device_get_sysattr_value(usb, "idVendor"));
    put(p, key::kModelId, udev_device_get_sysattr_value(usb, "idProduct"));
    put(p, key::kSerial, udev_device_get_sysattr_value(usb, "serial"));
    put(p, key::kManufacturer, udev_device_get_sysattr_value(usb, "manufacturer"));
    put(p, key::kProduct, udev_device_get_sysattr_value(usb, "product"));

    // The hardware database names vendor and model; udev stores its answer on the device, and
    // where udev runs no rules the database is asked directly.
    std::string modalias;
    // A modalias is built only when both ids are known, upper-cased: vendor "abcd" and product
    // "12ef" give "usb:vABCDp12EF".
    if (p.count(key::kVendorId) && p.count(key::kModelId))
        modalias = "usb:v" + upper(p.find(key::kVendorId)->second) + "p" +
                   upper(p.find(key::kModelId)->second);
    // Each name is looked for first on the USB device, then on the tty, and only then in the
    // database itself.
    for (const std::string_view name : {key::kVendorFromDatabase, key::kModelFromDatabase}) {
        const char* value = property(usb, name.data());
        if (!value)
            value = property(tty, name.data());
        if (!value && !modalias.empty())
            value = hwdbValue(hwdb, modalias, name);
        put(p, name, value);
    }
}

DeviceProperties propertiesOf(udev_device* tty, udev_hwdb* hwdb) {
    DeviceProperties p;
    put(p, key::kSysname, udev_device_get_sysname(tty));
    put(p, key::kDevName, udev_device_get_devnode(tty));
    put(p, key::kDevPath, udev_device_get_devpath(tty));
    put(p, key::kIdPath, property(tty, "ID_PATH"));
    put(p, key::kTtyType, udev_device_get_sysattr_value(tty, "type"));
    // A tty without a parent gets only its own names and paths, with no USB fields.
    if (udev_device* parent = udev_device_get_parent(tty)) {
        put(p, key::kParent, udev_device_get_sysname(parent));
        put(p, key::kParentSubsystem, udev_device_get_subsystem(parent));
        put(p, key::kParentDevPath, udev_device_get_devpath(parent));
        putUsb(p, tty, hwdb);
    }
    return p;
}

// The terminals of the tty class that have hardware behind them, by their sysfs paths in the
// order udev's enumeration gives them. The class also lists every console and pseudo-terminal
// of the machine (sixty and more on a desktop), all under the virtual devices: udev's own
// enumeration reads each of those in full, some two dozen system calls a device, so the class
// is listed here and only the others are handed to udev. Nothing when the class cannot be
// listed.
std::optional<std::vector<std::string>> hardwareTerminals() {
    const std::string classDir = "/sys/class/tty";
    // If the class directory cannot be opened the whole listing fails, and enumerate reports
    // nothing instead of an empty list.
    DIR* dir = ::opendir(classDir.c_str());
    if (!dir)
        return std::nullopt;
    std::vector<std::string> paths;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        char target[PATH_MAX];
        const std::string link = classDir + "/" + name;
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        // Entries that are not symlinks, or whose links cannot be read, are skipped.
        if (length <= 0)
            continue;
        const std::string_view resolved(target, std::size_t(length));
        // Consoles and pseudo-terminals sit under the virtual devices, so the link target alone is
        // enough to drop them without asking udev.
        if (resolved.find("/devices/virtual/") != std::string_view::npos)
            continue;
        char syspath[PATH_MAX];
        // The resolved absolute sysfs path is what udev_device_new_from_syspath takes, and entries
        // that cannot be resolved are left out.
        if (::realpath(link.c_str(), syspath))
            paths.emplace_back(syspath);
    }
    ::closedir(dir);
    // Sorting makes the order of the result independent of the order readdir returns.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

std::optional<std::vector<discovery::SerialDevice>> UdevSerialDeviceSource::enumerate() {
    const UdevPtr<udev> context(udev_new());
    // Without a udev context there is nothing to ask, so this counts as a failure, not as a
    // machine without devices.
    if (!context)
        return std::nullopt;
    const auto candidates = hardwareTerminals();
    if (!candidates)
        return std::nullopt;
    // The hardware database may fail to open; hwdbValue then returns null, and only the names that
    // udev stored on the device are used.
    const UdevPtr<udev_hwdb> hwdb(udev_hwdb_new(context.get()));

    std::vector<discovery::SerialDevice> devices;
    for (const std::string& syspath : *candidates) {
        const UdevPtr<udev_device> tty(
            udev_device_new_from_syspath(context.get(), syspath.c_str()));
        // A terminal that vanished between the listing and this lookup is skipped.
        if (!tty)
            continue;
        // The mapper may return nothing for a property set, and that terminal is then left out of
        // the list.
        if (auto device =
                discovery::MapSerialDevice(propertiesOf(tty.get(), hwdb.get()), uiLanguage_))
            devices.push_back(std::move(*device));
    }
    return devices;
}

} // namespace travik
