/*
 * Records device arrivals and removals in the housekeeping state as flags and countdowns; the
 * housekeeping tick acts on them when the countdowns run out.
 */
#include "core/app/device_requests.h"

namespace travik::app {

void NoteDeviceArrival(HousekeepingState& state, int instanceIndex) {
    state.PortListRebuildRequest = 1;
    state.ConfigReloadRequest = 1;
    // Restarting the countdown makes a burst of notifications lead to one refresh.
    state.DeviceRefreshCountdown = kDeviceRefreshTicks;
    // Index 1 asks for Sibling::First, -1 for Sibling::Second; any other index asks for no
    // restart.
    if (instanceIndex == 1)
        state.InstanceRestartRequest = 1;
    else if (instanceIndex == -1)
        state.InstanceRestartRequest = 2;
}

void NoteDeviceRemoval(HousekeepingState& state) {
    state.DeviceRefreshCountdown = kDeviceRefreshTicks;
    state.DeviceRefreshFollowUp = kDeviceFollowUpTicks;
    state.PortListRebuildRequest = 1;
}

} // namespace travik::app
