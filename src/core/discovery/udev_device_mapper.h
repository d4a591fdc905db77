#pragma once

#include "core/discovery/serial_device.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace travik::discovery {

// What the device source gathers about one tty device: udev properties of the device and
// sysfs attributes of the devices above it, under the keys below. A key that is missing means
// the value could not be read.
using DeviceProperties = std::map<std::string, std::string, std::less<>>;

namespace key {
inline constexpr std::string_view kSysname = "SYSNAME";  // "ttyUSB0"
inline constexpr std::string_view kDevName = "DEVNAME";  // "/dev/ttyUSB0"
inline constexpr std::string_view kDevPath = "DEVPATH";  // sysfs path of the tty
inline constexpr std::string_view kIdPath = "ID_PATH";   // udev's persistent path
inline constexpr std::string_view kTtyType = "TTY_TYPE"; // sysfs "type" of a ttyS
inline constexpr std::string_view kParent = "PARENT";    // parent's sysname
inline constexpr std::string_view kParentSubsystem = "PARENT_SUBSYSTEM";
inline constexpr std::string_view kParentDevPath = "PARENT_DEVPATH";
inline constexpr std::string_view kUsbInterface = "USB_INTERFACE"; // "1-1.4:1.0"
inline constexpr std::string_view kUsbInterfaceDevPath = "USB_INTERFACE_DEVPATH";
inline constexpr std::string_view kUsbDriver = "ID_USB_DRIVER"; // the interface's driver
inline constexpr std::string_view kUsbInterfaceNum = "ID_USB_INTERFACE_NUM";
inline constexpr std::string_view kUsbDevice = "USB_DEVICE";  // "1-1.4"
inline constexpr std::string_view kVendorId = "ID_VENDOR_ID"; // "1a86"
inline constexpr std::string_view kModelId = "ID_MODEL_ID";
inline constexpr std::string_view kSerial = "ID_SERIAL_SHORT";
inline constexpr std::string_view kManufacturer = "USB_MANUFACTURER"; // sysfs manufacturer
inline constexpr std::string_view kProduct = "USB_PRODUCT";           // sysfs product
inline constexpr std::string_view kVendorFromDatabase = "ID_VENDOR_FROM_DATABASE";
inline constexpr std::string_view kModelFromDatabase = "ID_MODEL_FROM_DATABASE";
} // namespace key

// The device record of a tty, or nothing for a tty that is no serial port: one without a
// parent device (consoles, pseudo-terminals) or a ttyS slot without a UART (type 0).
//
// USB devices are named by the kernel driver of their interface, as the drivers of the other
// system named them, so that the chip patterns match: ch341 "USB-SERIAL CH340", ftdi_sio
// "USB Serial Port", pl2303 "Prolific USB-to-Serial Comm Port", cp210x "Silicon Labs CP210x USB
// to UART Bridge", xr_serial "Exar USB UART" made by "Exar Corporation"; any other driver
// (cdc_acm among them) by the product string, else the model from the hardware database. The
// maker is the device's manufacturer string, else the vendor from the hardware database. The
// own location is the USB interface's port path, the parent location the USB device's.
//
// A ttyS is the built-in "通信端口" / "Communications Port" of "(标准端口类型)" /
// "(Standard port types)" by the interface language: the Chinese maker names the standard
// chip, the English one names none, which offers the same baud rates.
std::optional<SerialDevice> MapSerialDevice(const DeviceProperties& properties, int uiLanguage);

// "ttyS<k>" gives k, any other name nothing.
std::optional<int> StandardPortIndex(std::string_view sysname);

} // namespace travik::discovery
