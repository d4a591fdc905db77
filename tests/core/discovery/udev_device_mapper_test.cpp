/*
 * Checks MapSerialDevice, which turns a udev property map and a language code into a SerialDevice,
 * or into nothing for a tty that is no serial port. Three builders make the maps: usbTty for a tty
 * on a USB interface, builtIn for a pnp-attached ttyS slot, and with to add or override keys on
 * either. The tests pin the description and maker texts per chip and language, which ttys are
 * dropped, the USB and PCI locations, and the identity a port is remembered by. chipOf feeds a
 * mapped device through BuildDeviceList to read the chip code that follows from those texts.
 */
#include "core/discovery/device_list.h"
#include "core/discovery/udev_device_mapper.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

// Every key a USB tty on interface 00 carries; the vendor and product ids are hex strings, so
// "1a86" must come back as 0x1a86. USB_INTERFACE and USB_DEVICE become the own and parent
// locations in the USB tree test.
DeviceProperties usbTty(std::string sysname, std::string driver, std::string vid, std::string pid) {
    return {
        {"SYSNAME", sysname},
        {"DEVNAME", "/dev/" + sysname},
        {"PARENT", "1-1.4:1.0"},
        {"PARENT_SUBSYSTEM", "usb"},
        {"ID_PATH", "pci-0000:00:14.0-usb-0:1.4:1.0"},
        {"USB_INTERFACE", "1-1.4:1.0"},
        {"ID_USB_DRIVER", driver},
        {"ID_USB_INTERFACE_NUM", "00"},
        {"USB_DEVICE", "1-1.4"},
        {"ID_VENDOR_ID", vid},
        {"ID_MODEL_ID", pid},
    };
}

// Takes the map by value and writes each extra pair over it, so an existing key is replaced and a
// new one added; an empty list returns the map unchanged.
DeviceProperties with(DeviceProperties p,
                      std::initializer_list<std::pair<const char*, const char*>> extra) {
    for (const auto& [k, v] : extra)
        p[k] = v;
    return p;
}

// A built-in port under a pnp parent; TTY_TYPE decides whether a ttyS slot counts as a serial port
// ("0" drops ttyS3 below, "4" keeps it).
DeviceProperties builtIn(std::string sysname, std::string type) {
    return {{"SYSNAME", sysname}, {"DEVNAME", "/dev/" + sysname},
            {"PARENT", "00:05"},  {"PARENT_SUBSYSTEM", "pnp"},
            {"TTY_TYPE", type},   {"ID_PATH", "pnp-00:05"}};
}

// The chip a device gets once it holds a COM number.
ChipTypeCode chipOf(SerialDevice device) {
    // ChipTypeOf finds the chip by COM number, and a freshly mapped device may hold none, so any
    // fixed number works as long as the lookup uses the same one.
    device.comNumber = 5;
    return ChipTypeOf(BuildDeviceList({device}, SingleByteWidth).chipTypes, 5);
}

// Each case gives the udev keys, the language (2052 for Chinese, 1033 for English) and the texts
// and chip expected. The chip is not read from the driver: the same ttyS0 yields Standard under
// 2052 and Unknown under 1033, because only the Chinese texts match the standard-port pattern.
// Likewise the CH340 description is not the USB_PRODUCT string, and a CDC ACM device with no
// strings falls back to a generic description and an empty maker.
TEST(MapSerialDevice, NamesEachChipSoItsPatternMatches) {
    const struct {
        const char* chip;
        DeviceProperties properties;
        int language;
        const char* description;
        const char* maker;
        ChipTypeCode code;
    } cases[] = {
        {"CH340",
         with(usbTty("ttyUSB0", "ch341", "1a86", "7523"),
              {{"USB_PRODUCT", "USB Serial"}, {"ID_VENDOR_FROM_DATABASE", "QinHeng Electronics"}}),
         2052, "USB-SERIAL CH340", "QinHeng Electronics", ChipTypeCode::Ch340},
        {"FTDI",
         with(usbTty("ttyUSB1", "ftdi_sio", "0403", "6001"),
              {{"USB_MANUFACTURER", "FTDI"},
               {"USB_PRODUCT", "FT232R USB UART"},
               {"ID_VENDOR_FROM_DATABASE", "Future Technology Devices International, Ltd"}}),
         1033, "USB Serial Port", "FTDI", ChipTypeCode::Ftdi},
        {"PL2303",
         with(usbTty("ttyUSB2", "pl2303", "067b", "2303"),
              {{"USB_MANUFACTURER", "Prolific Technology Inc."}}),
         1033, "Prolific USB-to-Serial Comm Port", "Prolific Technology Inc.",
         ChipTypeCode::Prolific},
        {"CP210x",
         with(usbTty("ttyUSB3", "cp210x", "10c4", "ea60"),
              {{"USB_MANUFACTURER", "Silicon Labs"},
               {"USB_PRODUCT", "CP2102 USB to UART Bridge Controller"}}),
         1033, "Silicon Labs CP210x USB to UART Bridge", "Silicon Labs", ChipTypeCode::SiliconLabs},
        {"XR21V1410",
         with(usbTty("ttyUSB4", "xr_serial", "04e2", "1410"), {{"USB_MANUFACTURER", "Exar Corp."}}),
         1033, "Exar USB UART", "Exar Corporation", ChipTypeCode::Exar},
        {"CDC ACM of ST",
         with(usbTty("ttyACM0", "cdc_acm", "0483", "374b"),
              {{"USB_MANUFACTURER", "STMicroelectronics"}, {"USB_PRODUCT", "STM32 STLink"}}),
         1033, "STM32 STLink", "STMicroelectronics", ChipTypeCode::StMicro},
        {"CDC ACM without strings",
         with(usbTty("ttyACM1", "cdc_acm", "2e8a", "000a"),
              {{"ID_MODEL_FROM_DATABASE", "Pico"}, {"ID_VENDOR_FROM_DATABASE", "Raspberry Pi"}}),
         1033, "Pico", "Raspberry Pi", ChipTypeCode::Unknown},
        {"CDC ACM knowing nothing", usbTty("ttyACM2", "cdc_acm", "1234", "5678"), 2052,
         "USB 串行设备", "", ChipTypeCode::Unknown},
        {"ttyS, Chinese", builtIn("ttyS0", "4"), 2052, "通信端口", "(标准端口类型)",
         ChipTypeCode::Standard},
        {"ttyS, English", builtIn("ttyS0", "4"), 1033, "Communications Port",
         "(Standard port types)", ChipTypeCode::Unknown},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop, which the shared
    // expectations would otherwise hide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chip);
        const std::optional<SerialDevice> device = MapSerialDevice(c.properties, c.language);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->description, c.description);
        EXPECT_EQ(device->maker, c.maker);
        EXPECT_EQ(chipOf(*device), c.code);
    }
}

// A bare tty with no parent is dropped, and so is a ttyS slot of type "0". The type check applies
// only to ttyS names: ttyAMA0 of type "0" is kept.
TEST(MapSerialDevice, LeavesOutTtysThatAreNoSerialPort) {
    EXPECT_FALSE(MapSerialDevice({{"SYSNAME", "tty0"}, {"DEVNAME", "/dev/tty0"}}, 1033));
    EXPECT_FALSE(MapSerialDevice(builtIn("ttyS3", "0"), 1033));
    EXPECT_TRUE(MapSerialDevice(builtIn("ttyS3", "4"), 1033));
    // Not a ttyS slot, so its type says nothing.
    EXPECT_TRUE(MapSerialDevice(with(builtIn("ttyAMA0", "0"), {}), 1033));
}

TEST(MapSerialDevice, PlacesUsbPortsOnTheUsbTree) {
    const std::optional<SerialDevice> d =
        MapSerialDevice(usbTty("ttyUSB0", "ch341", "1a86", "7523"), 1033);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sysname, "ttyUSB0");
    EXPECT_EQ(d->deviceNode, "/dev/ttyUSB0");
    EXPECT_EQ(d->ownLocation, "1-1.4:1.0");
    EXPECT_EQ(d->parentLocation, "1-1.4");
    EXPECT_TRUE(d->parentIsUsb);
    EXPECT_EQ(d->vendorId, 0x1a86);

    // The PCI port has no DEVNAME, yet its device node is still built from SYSNAME. Without a USB
    // interface it has no own location, its parent location is the PCI address as given, and with
    // no ID_VENDOR_ID the vendor id stays empty.
    const std::optional<SerialDevice> pci = MapSerialDevice(
        {{"SYSNAME", "ttyS4"}, {"PARENT", "0000:03:00.0"}, {"PARENT_SUBSYSTEM", "pci"}}, 1033);
    ASSERT_TRUE(pci);
    EXPECT_EQ(pci->deviceNode, "/dev/ttyS4");
    EXPECT_EQ(pci->ownLocation, std::nullopt);
    EXPECT_EQ(pci->parentLocation, "0000:03:00.0");
    EXPECT_FALSE(pci->parentIsUsb);
    EXPECT_EQ(pci->vendorId, std::nullopt);
}

// Identity order: with ID_SERIAL_SHORT it is "usb:vid:pid:serial:interface", with the blank and
// the tab in the serial each turned into "_"; without a serial it is the physical path; without
// ID_PATH that path comes from USB_INTERFACE_DEVPATH.
TEST(MapSerialDevice, RemembersBySerialNumberElseByPhysicalPath) {
    const DeviceProperties ftdi = usbTty("ttyUSB1", "ftdi_sio", "0403", "6010");
    const std::optional<SerialDevice> withSerial =
        MapSerialDevice(with(ftdi, {{"ID_SERIAL_SHORT", "FT 12\tAB"}}), 1033);
    ASSERT_TRUE(withSerial);
    EXPECT_EQ(withSerial->identity, "usb:0403:6010:FT_12_AB:00");
    EXPECT_EQ(withSerial->physicalPath, "path:pci-0000:00:14.0-usb-0:1.4:1.0");

    const std::optional<SerialDevice> without = MapSerialDevice(ftdi, 1033);
    ASSERT_TRUE(without);
    EXPECT_EQ(without->identity, "path:pci-0000:00:14.0-usb-0:1.4:1.0");

    DeviceProperties noIdPath = ftdi;
    noIdPath.erase("ID_PATH");
    noIdPath["USB_INTERFACE_DEVPATH"] = "/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1.4/1-1.4:1.0";
    EXPECT_EQ(MapSerialDevice(noIdPath, 1033)->identity,
              "path:/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1.4/1-1.4:1.0");
}

} // namespace
} // namespace travik::discovery
