/*
 * Checks DecideDeviceChange, which turns the refresh state and one device arrival or removal into
 * the next state, a log line and an optional status-bar text. DeviceChangeOfUevent maps a kernel
 * uevent's action, subsystem, device type and path to such a change, and DecideDeviceListButton
 * gives the effects of the device-list button. In brace order, the state's five fields are the
 * refresh countdown, the follow-up countdown, and the port-list, configuration and restart
 * requests.
 */
#include "core/discovery/device_change.h"
#include "core/discovery/device_views.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

// Compares all five fields, since the tests check whole states.
bool operator==(const DeviceRefreshState& a, const DeviceRefreshState& b) {
    return a.DeviceRefreshCountdown == b.DeviceRefreshCountdown &&
           a.DeviceRefreshFollowUp == b.DeviceRefreshFollowUp &&
           a.PortListRebuildRequest == b.PortListRebuildRequest &&
           a.ConfigReloadRequest == b.ConfigReloadRequest &&
           a.InstanceRestartRequest == b.InstanceRestartRequest;
}

TEST(DecideDeviceChange, SetsTheRequestsLogAndStatusOfEachNotification) {
    // A timer half-way through its countdowns, with a restart pending from earlier.
    const DeviceRefreshState running{3, 5, 0, 0, 2};
    // Starting from {3, 5, 0, 0, 2}, every change sets the countdown to 10 and asks for a
    // port-list rebuild. An arrival also asks for a configuration reload, and sets the restart
    // request to 1 only at instance index 1. A removal sets the follow-up to 10 instead. Only
    // interface arrivals give a status text: Chinese for 2052, English for 1033.
    const struct {
        DeviceChange change;
        int instanceIndex;
        int language;
        DeviceRefreshState after;
        std::string_view log;
        std::optional<std::string_view> status;
    } cases[] = {
        {{DeviceEvent::Arrival, DeviceKind::Port},
         1,
         2052,
         {10, 5, 1, 1, 1},
         "INSERT: DBT_DEVTYP_PORT \r\n",
         std::nullopt},
        {{DeviceEvent::Arrival, DeviceKind::Port},
         -1,
         1033,
         {10, 5, 1, 1, 2},
         "INSERT: DBT_DEVTYP_PORT \r\n",
         std::nullopt},
        {{DeviceEvent::Arrival, DeviceKind::Interface},
         1,
         2052,
         {10, 5, 1, 1, 1},
         "INSERT: DBT_DEVTYP_DEVICEINTERFACE 0x05 \r\n",
         "检测到USB设备插入!"},
        {{DeviceEvent::Arrival, DeviceKind::Interface},
         -1,
         1033,
         {10, 5, 1, 1, 2},
         "INSERT: DBT_DEVTYP_DEVICEINTERFACE 0x05 \r\n",
         "USB Device Insert!"},
        // A third copy asks for no restart and leaves a pending one alone.
        {{DeviceEvent::Arrival, DeviceKind::Interface},
         0,
         1033,
         {10, 5, 1, 1, 2},
         "INSERT: DBT_DEVTYP_DEVICEINTERFACE 0x05 \r\n",
         "USB Device Insert!"},
        // Removals re-read nothing, restart nothing and say nothing on the status bar.
        {{DeviceEvent::Removal, DeviceKind::Port},
         1,
         2052,
         {10, 10, 1, 0, 2},
         "REMOVE: DBT_DEVTYP_PORT 0x04\r\n",
         std::nullopt},
        {{DeviceEvent::Removal, DeviceKind::Interface},
         -1,
         1033,
         {10, 10, 1, 0, 2},
         "REMOVE: DBT_DEVTYP_DEVICEINTERFACE 0x05\r\n",
         std::nullopt},
    };
    for (const auto& c : cases) {
        const DeviceChangeEffects e =
            DecideDeviceChange(running, c.change, c.instanceIndex, c.language);
        SCOPED_TRACE(c.log);
        EXPECT_TRUE(e.state == c.after);
        EXPECT_EQ(e.logLine, c.log);
        EXPECT_EQ(e.statusText, c.status);
    }
}

TEST(DecideDeviceChange, ABurstEndsInOneCountdownFromTheLastEvent) {
    DeviceRefreshState s;
    s = DecideDeviceChange(s, {DeviceEvent::Removal, DeviceKind::Interface}, -1, 2052).state;
    s.DeviceRefreshCountdown = 4; // ticks went by
    // The second removal puts the countdown back to 10, so the refresh waits from the last event;
    // with no arrival, the reload and restart requests end at 0.
    s = DecideDeviceChange(s, {DeviceEvent::Removal, DeviceKind::Port}, -1, 2052).state;
    EXPECT_TRUE(s == (DeviceRefreshState{10, 10, 1, 0, 0}));
}

TEST(DeviceChangeOfUevent, ArrivalsAndRemovalsOfSerialPortsAndUsbDevicesOnly) {
    const std::string_view usbTty = "/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/tty/ttyACM0";
    // A tty under a USB path, as here, is a port. A tty under /devices/virtual, a USB interface,
    // and actions other than add and remove give no change.
    EXPECT_EQ(DeviceChangeOfUevent("add", "tty", "", usbTty)->kind, DeviceKind::Port);
    EXPECT_EQ(DeviceChangeOfUevent("remove", "tty", "", usbTty)->event, DeviceEvent::Removal);
    const auto usb = DeviceChangeOfUevent("add", "usb", "usb_device", "/devices/x/usb1/1-1");
    ASSERT_TRUE(usb);
    EXPECT_EQ(usb->event, DeviceEvent::Arrival);
    EXPECT_EQ(usb->kind, DeviceKind::Interface);
    EXPECT_FALSE(DeviceChangeOfUevent("add", "usb", "usb_interface", "/devices/x/1-1:1.0"));
    EXPECT_FALSE(DeviceChangeOfUevent("remove", "tty", "", "/devices/virtual/tty/tty5"));
    EXPECT_FALSE(DeviceChangeOfUevent("change", "tty", "", usbTty));
    EXPECT_FALSE(DeviceChangeOfUevent("bind", "usb", "usb_device", "/devices/x/usb1/1-1"));
}

TEST(DecideDeviceListButton, ShowsTheListOrLetsTheNextTickRestoreTheView) {
    // With 0, the list comes forward and the restore countdown starts at 200. With 57, nothing
    // comes forward, the countdown drops to 1 and the caption is left alone.
    const DeviceListButtonEffects zh = DecideDeviceListButton(0, 2052);
    EXPECT_TRUE(zh.bringDeviceListForward);
    EXPECT_EQ(zh.viewRestoreCountdown, 200);
    EXPECT_EQ(zh.caption, "设备信息");
    EXPECT_EQ(DecideDeviceListButton(0, 1033).caption, "Device List");

    const DeviceListButtonEffects again = DecideDeviceListButton(57, 1033);
    EXPECT_FALSE(again.bringDeviceListForward);
    EXPECT_EQ(again.viewRestoreCountdown, 1);
    EXPECT_EQ(again.caption, std::nullopt);
}

} // namespace
} // namespace travik::discovery
