#pragma once

namespace travik::app {

// Ticks of the 120 ms housekeeping timer.
constexpr int kFollowUpRefreshTicks = 30;
constexpr int kStartupCountdownStart = 10;
constexpr int kAboutTextHiddenAt = 8;

// The counters and requests that handlers set and the housekeeping tick runs down; 0 is idle.
struct HousekeepingState {
    int DeviceRefreshCountdown = 0;
    int DeviceRefreshFollowUp = 0;
    int PortListRebuildRequest = 0;
    int ConfigReloadRequest = 0;
    // Which sibling to start again when its window is gone: 1 the first copy, 2 the second.
    int InstanceRestartRequest = 0;
    int ViewRestoreCountdown = 0;
    int StartupCountdown = 0;
};

} // namespace travik::app
