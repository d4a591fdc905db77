/*
 * Maps udev events to device notifications and decides what each one asks of the housekeeping
 * timer. DeviceChangeOfUevent filters and classifies the raw event. DecideDeviceChange returns the
 * updated refresh state together with the log line and, for a USB device arrival, the status text.
 */
#include "core/discovery/device_change.h"

#include "core/discovery/discovery_texts.h"

namespace travik::discovery {

std::optional<DeviceChange> DeviceChangeOfUevent(std::string_view action,
                                                 std::string_view subsystem,
                                                 std::string_view devtype,
                                                 std::string_view devpath) {
    DeviceEvent event;
    if (action == "add")
        event = DeviceEvent::Arrival;
    else if (action == "remove")
        event = DeviceEvent::Removal;
    else
        return std::nullopt;
    // Consoles and pseudo-terminals live under the virtual devices; by the time a removal is
    // reported the sysfs entry is gone, so the path is all there is to tell them by.
    if (subsystem == "tty" && !devpath.starts_with("/devices/virtual/"))
        return DeviceChange{event, DeviceKind::Port};
    // Only whole USB devices count; any other devtype under "usb" is ignored.
    if (subsystem == "usb" && devtype == "usb_device")
        return DeviceChange{event, DeviceKind::Interface};
    return std::nullopt;
}

DeviceChangeEffects DecideDeviceChange(DeviceRefreshState state, DeviceChange change,
                                       int instanceIndex, int uiLanguage) {
    // The state is taken by value, so the caller must store effects.state back. Every notification
    // restarts the countdown at 10 ticks, which pushes the rebuild back while events keep coming.
    DeviceChangeEffects effects{state, {}, std::nullopt};
    DeviceRefreshState& s = effects.state;
    s.DeviceRefreshCountdown = kDeviceRefreshTicks;
    s.PortListRebuildRequest = true;
    if (change.event == DeviceEvent::Arrival) {
        s.ConfigReloadRequest = true;
        // For any instanceIndex other than 1 or -1, a restart request already in the state is left
        // as it was.
        if (instanceIndex == 1)
            s.InstanceRestartRequest = 1;
        else if (instanceIndex == -1)
            s.InstanceRestartRequest = 2;
        if (change.kind == DeviceKind::Port) {
            effects.logLine = kLogPortArrival;
        } else {
            effects.logLine = kLogInterfaceArrival;
            effects.statusText = kUsbDeviceInsertStatus.in(uiLanguage);
        }
    } else {
        // A removal also arms a second countdown for a follow-up rebuild, and it never sets the
        // status text.
        s.DeviceRefreshFollowUp = kDeviceRefreshTicks;
        effects.logLine = change.kind == DeviceKind::Port ? kLogPortRemoval : kLogInterfaceRemoval;
    }
    return effects;
}

} // namespace travik::discovery
