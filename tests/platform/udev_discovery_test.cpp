// Runs the real libudev reader and monitor against a umockdev testbed; the test needs the
// umockdev preload library, which redirects /sys and the udev event socket into the testbed.
#include "core/discovery/device_list.h"
#include "platform/device_monitor.h"
#include "platform/port_discovery.h"
#include "platform/udev_serial_device_source.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <umockdev.h>

namespace travik {
namespace {

using discovery::ChipTypeCode;
using discovery::DeviceChange;
using discovery::DeviceEvent;
using discovery::DeviceKind;

// A CH340 and an FTDI adapter on a USB controller, a 16550 ttyS0, a ttyS1 slot without a UART
// and a virtual console.
constexpr const char* kMachine = R"(P: /devices/pci0000:00/0000:00:14.0/usb1/1-1
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
E: ID_VENDOR_FROM_DATABASE=QinHeng Electronics
A: idVendor=1a86
A: idProduct=7523
A: product=USB Serial

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
A: bInterfaceNumber=00
L: driver=../../../../../../bus/usb/drivers/ch341

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0
E: SUBSYSTEM=usb-serial
L: driver=../../../../../../../bus/usb-serial/drivers/ch341-uart

P: /devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyUSB0
E: ID_PATH=pci-0000:00:14.0-usb-0:1:1.0

P: /devices/pci0000:00/0000:00:14.0/usb1/1-2
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
A: idVendor=0403
A: idProduct=6001
A: manufacturer=FTDI
A: product=FT232R USB UART
A: serial=A50285BI

P: /devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0
E: SUBSYSTEM=usb
E: DEVTYPE=usb_interface
A: bInterfaceNumber=00
L: driver=../../../../../../bus/usb/drivers/ftdi_sio

P: /devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB1
E: SUBSYSTEM=usb-serial
L: driver=../../../../../../../bus/usb-serial/drivers/ftdi_sio

P: /devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB1/tty/ttyUSB1
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyUSB1

P: /devices/pnp0/00:05
E: SUBSYSTEM=pnp
L: driver=../../../bus/pnp/drivers/serial

P: /devices/pnp0/00:05/tty/ttyS0
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyS0
A: type=4

P: /devices/platform/serial8250
E: SUBSYSTEM=platform

P: /devices/platform/serial8250/tty/ttyS1
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyS1
A: type=0

P: /devices/virtual/tty/tty0
E: SUBSYSTEM=tty
E: DEVNAME=/dev/tty0
)";

// SetUp skips rather than fails when umockdev is unusable. A skip can return before testbed_ is
// set, which TearDown allows for.
class UdevDiscoveryTest : public testing::Test {
protected:
    void SetUp() override {
        const char* preload = std::getenv("LD_PRELOAD");
        // Without the preload library, libudev would read the host's real /sys instead of the
        // testbed, so the test refuses to run.
        if (!preload || !std::strstr(preload, "libumockdev-preload"))
            GTEST_SKIP() << "umockdev cannot run here: the test must start with "
                            "libumockdev-preload in LD_PRELOAD (umockdev-wrapper does that)";
        testbed_ = umockdev_testbed_new();
        GError* error = nullptr;
        // The testbed is built from kMachine. The GError may still be null on failure, hence the
        // "unknown error" fallback.
        if (!umockdev_testbed_add_from_string(testbed_, kMachine, &error)) {
            const std::string message = error ? error->message : "unknown error";
            // g_clear_error frees the error and resets the pointer before the skip returns.
            g_clear_error(&error);
            GTEST_SKIP() << "umockdev cannot build its testbed here: " << message;
        }
    }
    void TearDown() override {
        if (testbed_)
            g_object_unref(testbed_);
    }

    // Test paths are written without the /sys prefix that the testbed's syspath needs. The action
    // is the uevent action string, such as "add", "remove" or "change".
    void uevent(const char* devpath, const char* action) {
        const std::string syspath = std::string("/sys") + devpath;
        umockdev_testbed_uevent(testbed_, syspath.c_str(), action);
    }

    UMockdevTestbed* testbed_ = nullptr;
};

// The source takes the same language code the window tests use, and it decides the localised ttyS0
// description checked below.
TEST_F(UdevDiscoveryTest, ReadsTheSerialPortsOfTheMachine) {
    UdevSerialDeviceSource source(2052);
    const auto devices = source.enumerate();
    ASSERT_TRUE(devices);
    // Five tty nodes exist, but only three count: ttyUSB0, ttyUSB1 and ttyS0. ttyS1 (type 0) and
    // the virtual tty0 are left out.
    ASSERT_EQ(devices->size(), 3u);
    const discovery::SerialDevice& ch340 = (*devices)[0];
    EXPECT_EQ(ch340.sysname, "ttyUSB0");
    EXPECT_EQ(ch340.deviceNode, "/dev/ttyUSB0");
    // The product attribute says "USB Serial", so the description is not simply copied from it.
    EXPECT_EQ(ch340.description, "USB-SERIAL CH340");
    EXPECT_EQ(ch340.maker, "QinHeng Electronics");
    // ownLocation is the USB interface name and parentLocation the USB device above it.
    EXPECT_EQ(ch340.ownLocation, "1-1:1.0");
    EXPECT_EQ(ch340.parentLocation, "1-1");
    EXPECT_EQ(ch340.vendorId, 0x1a86);
    // ttyUSB0 has an ID_PATH, and the identity is that path with a "path:" prefix.
    EXPECT_EQ(ch340.identity, "path:pci-0000:00:14.0-usb-0:1:1.0");
    const discovery::SerialDevice& ftdi = (*devices)[1];
    EXPECT_EQ(ftdi.description, "USB Serial Port");
    EXPECT_EQ(ftdi.maker, "FTDI");
    // ttyUSB1 has no ID_PATH, so its identity is built from vendor id, product id, serial and
    // interface number "00".
    EXPECT_EQ(ftdi.identity, "usb:0403:6001:A50285BI:00");
    const discovery::SerialDevice& ttyS0 = (*devices)[2];
    EXPECT_EQ(ttyS0.sysname, "ttyS0");
    EXPECT_EQ(ttyS0.description, "通信端口");

    // An empty config directory gives a map with no earlier COM assignments.
    test::TempDir config;
    const ComPortMap map(config.path());
    PortDiscovery discovery(source, map);
    std::vector<std::string> names;
    // ProbeComPorts returns the count and fills names in ascending order. The chip-type checks
    // show COM1 is ttyS0, COM3 the CH340 and COM4 the FTDI.
    ASSERT_EQ(discovery.ProbeComPorts(names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM3", "COM4"}));
    const discovery::DeviceList list =
        discovery::BuildDeviceList(discovery.devices(), travik::SingleByteWidth);
    ASSERT_EQ(list.lines.lines.size(), 3u);
    // List lines follow COM order, so index 1 is COM3. Only the first 24 characters, including the
    // leading space, are compared.
    EXPECT_EQ(list.lines.lines[1].substr(0, 24), " USB-SERIAL CH340 (COM3)");
    // ChipTypeOf is looked up by COM number, not by list line.
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 1), ChipTypeCode::Standard);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 3), ChipTypeCode::Ch340);
    EXPECT_EQ(ChipTypeOf(list.chipTypes, 4), ChipTypeCode::Ftdi);
}

TEST_F(UdevDiscoveryTest, ReportsArrivalsAndRemovalsOfPortsAndUsbDevices) {
    std::vector<DeviceChange> changes;
    // Changes reach the callback through the Qt event loop, which the wait below runs.
    DeviceMonitor monitor([&](DeviceChange c) { changes.push_back(c); });
    ASSERT_TRUE(monitor.start());

    // Seven uevents go out, and four must be reported. USB device add and remove map to Interface,
    // while tty add and remove map to Port.
    uevent("/devices/pci0000:00/0000:00:14.0/usb1/1-1", "add");
    uevent("/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0", "add"); // an interface: no
    uevent("/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/ttyUSB0/tty/ttyUSB0", "add");
    uevent("/devices/virtual/tty/tty0", "add");        // a console: no
    uevent("/devices/pnp0/00:05/tty/ttyS0", "change"); // not an arrival or removal
    uevent("/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB1/tty/ttyUSB1", "remove");
    uevent("/devices/pci0000:00/0000:00:14.0/usb1/1-2", "remove");

    // Events are pumped in 50 ms slices until four changes arrive or 5 s pass.
    const QDeadlineTimer deadline(5000);
    while (changes.size() < 4 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // One more pass lets any unexpected extra change arrive, so the size check would catch it.
    QCoreApplication::processEvents();
    ASSERT_EQ(changes.size(), 4u);
    // Expected changes in the order the uevents were sent.
    const DeviceChange expected[] = {{DeviceEvent::Arrival, DeviceKind::Interface},
                                     {DeviceEvent::Arrival, DeviceKind::Port},
                                     {DeviceEvent::Removal, DeviceKind::Port},
                                     {DeviceEvent::Removal, DeviceKind::Interface}};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].event, expected[i].event) << i;
        EXPECT_EQ(changes[i].kind, expected[i].kind) << i;
    }

    // running() must be false as soon as stop() returns.
    monitor.stop();
    EXPECT_FALSE(monitor.running());
}

} // namespace
} // namespace travik
