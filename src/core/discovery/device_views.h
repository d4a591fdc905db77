#pragma once

#include <optional>
#include <string_view>

namespace travik::discovery {

inline constexpr int kDeviceListShownTicks = 200;

// The device list button: pressed while the list is up, it lets the next housekeeping tick
// bring the receive view back; otherwise it brings the device list forward for 200 ticks and
// sets its own caption.
struct DeviceListButtonEffects {
    bool bringDeviceListForward = false;
    int viewRestoreCountdown = 0;
    std::optional<std::string_view> caption;
};
DeviceListButtonEffects DecideDeviceListButton(int viewRestoreCountdown, int uiLanguage);

} // namespace travik::discovery
