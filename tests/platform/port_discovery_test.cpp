/*
 * Tests PortDiscovery over a FakeSource that returns a fixed device list, with a ComPortMap kept
 * in a temporary directory. ProbeComPorts fills the caller's COM names from one scan and returns
 * how many it found, or -1 when the source returns nullopt. deviceNodeOf, devices() and the lists
 * built from devices() all reflect the latest scan. A map file in the directory can bind a COM
 * name to a path such as a pseudo-terminal link.
 */
#include "core/discovery/device_list.h"
#include "core/discovery/usb_serial_list.h"
#include "peers/pty_pair.h"
#include "platform/port_discovery.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace travik {
namespace {

using discovery::SerialDevice;

class FakeSource : public SerialDeviceSource {
public:
    // Left as nullopt, enumerate reports failure; an engaged empty vector is a scan that found no
    // devices.
    std::optional<std::vector<SerialDevice>> devices;
    std::optional<std::vector<SerialDevice>> enumerate() override { return devices; }
};

// Builds a CH340 USB adapter whose identity embeds the given serial, so two adapters differ only
// in name and serial.
SerialDevice ch340(const std::string& sysname, const std::string& serial) {
    SerialDevice d;
    d.sysname = sysname;
    d.deviceNode = "/dev/" + sysname;
    d.description = "USB-SERIAL CH340";
    d.maker = "QinHeng Electronics";
    d.ownLocation = "1-1:1.0";
    d.parentLocation = "1-1";
    d.parentIsUsb = true;
    d.identity = "usb:1a86:7523:" + serial + ":00";
    d.physicalPath = "path:" + sysname;
    return d;
}

class PortDiscoveryTest : public testing::Test {
protected:
    test::TempDir dir;
    FakeSource source;
    ComPortMap map{dir.path()};
    PortDiscovery discovery{source, map};
};

TEST_F(PortDiscoveryTest, AMachineWithoutSerialPortsListsNothing) {
    // emplace gives an empty list, a successful scan that finds nothing, unlike the default
    // nullopt.
    source.devices.emplace();
    std::vector<std::string> names{"stale"};
    // A successful scan replaces the caller's names, so the stale entry goes.
    EXPECT_EQ(discovery.ProbeComPorts(names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(discovery::BuildDeviceList(discovery.devices(), travik::SingleByteWidth)
                    .lines.lines.empty());
    EXPECT_TRUE(discovery::BuildUsbSerialList(discovery.devices()).lines.empty());
}

TEST_F(PortDiscoveryTest, AFailedEnumerationIsMinusOneAndLeavesTheNames) {
    std::vector<std::string> names{"COM3"};
    // source.devices is still nullopt, so the caller's names stay untouched.
    EXPECT_EQ(discovery.ProbeComPorts(names), -1);
    EXPECT_EQ(names, std::vector<std::string>{"COM3"});
    EXPECT_TRUE(discovery.devices().empty());
}

TEST_F(PortDiscoveryTest, PortListAndDeviceLinesComeFromOneScan) {
    SerialDevice ttyS0;
    ttyS0.sysname = "ttyS0";
    ttyS0.deviceNode = "/dev/ttyS0";
    ttyS0.description = "通信端口";
    ttyS0.maker = "(标准端口类型)";
    source.devices = std::vector<SerialDevice>{ch340("ttyUSB0", "A"), ttyS0, ch340("ttyUSB1", "B")};
    std::vector<std::string> names;
    ASSERT_EQ(discovery.ProbeComPorts(names), 3);
    // The names come back in ascending order; deviceNodeOf matches a name exactly, so COM04 finds
    // nothing.
    EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM3", "COM4"}));
    EXPECT_EQ(discovery.deviceNodeOf("COM4"), "/dev/ttyUSB1");
    EXPECT_EQ(discovery.deviceNodeOf("COM2"), std::nullopt);
    EXPECT_EQ(discovery.deviceNodeOf("COM04"), std::nullopt);

    // The adapter leaves; the lists refresh from what the next scan sees.
    source.devices = std::vector<SerialDevice>{ch340("ttyUSB0", "B")};
    // Until ProbeComPorts runs again, devices() still holds the first scan's three devices.
    const discovery::DeviceList list =
        discovery::BuildDeviceList(discovery.devices(), travik::SingleByteWidth);
    EXPECT_EQ(list.lines.lines.size(), 3u);
    ASSERT_EQ(discovery.ProbeComPorts(names), 1);
    // The adapter with serial B now sits on ttyUSB0 and keeps COM4, so the number follows the
    // adapter's identity, not its device node.
    EXPECT_EQ(names, std::vector<std::string>{"COM4"});
    EXPECT_EQ(discovery.deviceNodeOf("COM4"), "/dev/ttyUSB0");
    const discovery::DeviceList after =
        discovery::BuildDeviceList(discovery.devices(), travik::SingleByteWidth);
    ASSERT_EQ(after.lines.lines.size(), 1u);
    // The line is a space, the description, then the COM name in parentheses.
    EXPECT_EQ(after.lines.lines[0].substr(0, 24), " USB-SERIAL CH340 (COM4)");
    // Port number 4 is looked up as a CH340 chip.
    EXPECT_EQ(discovery::ChipTypeOf(after.chipTypes, 4), discovery::ChipTypeCode::Ch340);
}

TEST_F(PortDiscoveryTest, APseudoTerminalBoundInTheMapFileIsAPort) {
    test::PtyPair pty;
    const std::filesystem::path link = dir / "ttyV0";
    std::filesystem::create_symlink(pty.devicePath(), link);
    // The map file binds COM20 to the symlink, while the scan itself finds no devices.
    dir.write("com-ports", "COM20 " + link.string() + "\n");
    source.devices.emplace();

    std::vector<std::string> names;
    ASSERT_EQ(discovery.ProbeComPorts(names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"COM20"});
    EXPECT_EQ(discovery.deviceNodeOf("COM20"), link.string());
    const discovery::DeviceList list =
        discovery::BuildDeviceList(discovery.devices(), travik::SingleByteWidth);
    ASSERT_EQ(list.lines.lines.size(), 1u);
    EXPECT_NE(list.lines.lines[0].find(link.string() + " (COM20)"), std::string::npos);
    EXPECT_EQ(discovery::DeviceLineOfPort(list.lines, 20), list.lines.lines[0]);

    std::filesystem::remove(link);
    // Once the link is gone, the mapped entry no longer counts as a port.
    EXPECT_EQ(discovery.ProbeComPorts(names), 0);
}

} // namespace
} // namespace travik
