#pragma once

#include <optional>
#include <string_view>

namespace travik::discovery {

// A device notification: something arrived or left, a serial port or a USB device.
enum class DeviceEvent { Arrival, Removal };
enum class DeviceKind { Port, Interface };
struct DeviceChange {
    DeviceEvent event;
    DeviceKind kind;
};

// The notification a udev event stands for: "add" and "remove" of a tty with a device behind
// it (a port) or of a USB device (an interface). Other events stand for none.
std::optional<DeviceChange> DeviceChangeOfUevent(std::string_view action,
                                                 std::string_view subsystem,
                                                 std::string_view devtype,
                                                 std::string_view devpath);

// The counters and requests that the housekeeping timer runs down.
struct DeviceRefreshState {
    int DeviceRefreshCountdown = 0;
    int DeviceRefreshFollowUp = 0;
    bool PortListRebuildRequest = false;
    bool ConfigReloadRequest = false;
    // Which sibling to start again when its window is gone: 1 the first copy, 2 the second.
    int InstanceRestartRequest = 0;
};

inline constexpr int kDeviceRefreshTicks = 10;

// What one notification does: the new requests, the line for the device log and, for a USB
// device arrival, the status text.
struct DeviceChangeEffects {
    DeviceRefreshState state;
    std::string_view logLine;
    std::optional<std::string_view> statusText;
};

// An arrival asks for a list rebuild and a settings re-read 10 ticks on, and for a restart of
// the sibling instance: the first (1) from the second instance (index 1), the second (2) from
// the first once shown (index -1). A removal asks for the rebuild and a follow-up rebuild.
DeviceChangeEffects DecideDeviceChange(DeviceRefreshState state, DeviceChange change,
                                       int instanceIndex, int uiLanguage);

} // namespace travik::discovery
