#pragma once

#include "core/discovery/device_change.h"

namespace travik::app {

// Ticks of the 120 ms housekeeping timer.
constexpr int kFollowUpRefreshTicks = 30;
constexpr int kStartupCountdownStart = 10;
constexpr int kAboutTextHiddenAt = 8;

// The counters and requests that handlers set and the housekeeping tick runs down; 0 is idle.
// The device notifications set the refresh part.
struct HousekeepingState : discovery::DeviceRefreshState {
    int ViewRestoreCountdown = 0;
    int StartupCountdown = 0;
};

} // namespace travik::app
