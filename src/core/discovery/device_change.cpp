#include "core/discovery/device_change.h"

#include "core/discovery/discovery_texts.h"

namespace travik::discovery {

DeviceChangeEffects DecideDeviceChange(DeviceRefreshState state, DeviceChange change,
                                   int instanceIndex, int uiLanguage) {
    DeviceChangeEffects effects{state, {}, std::nullopt};
    DeviceRefreshState& s = effects.state;
    s.DeviceRefreshCountdown = kDeviceRefreshTicks;
    s.PortListRebuildRequest = 1;
    if (change.event == DeviceEvent::Arrival) {
        s.ConfigReloadRequest = 1;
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
        s.DeviceRefreshFollowUp = kDeviceRefreshTicks;
        effects.logLine = change.kind == DeviceKind::Port ? kLogPortRemoval : kLogInterfaceRemoval;
    }
    return effects;
}

} // namespace travik::discovery
