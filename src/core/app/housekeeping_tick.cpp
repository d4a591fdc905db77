/*
 * One pass of the housekeeping timer, running three countdowns in a fixed order: device refresh
 * with its follow-up, view restore, and the start-up countdown. Each counter acts on the tick it
 * reaches zero, through HousekeepingActions, and 0 means idle.
 */
#include "core/app/housekeeping_tick.h"

#include "core/app/sibling_start.h"

namespace travik::app {

namespace {

void restartSibling(HousekeepingState& state, HousekeepingActions& window, Sibling sibling) {
    // The request must name this sibling; it is cleared even when the sibling is found running.
    if (state.InstanceRestartRequest != static_cast<int>(sibling))
        return;
    state.InstanceRestartRequest = 0;
    if (!window.siblingRunning(sibling))
        window.startSibling();
}

void rebuildLists(HousekeepingActions& window) {
    window.beginListRebuild();
    window.fillPortList();
    window.fillDeviceList();
    window.selectCurrentPort();
    window.fillBaudList();
    window.selectCurrentBaud();
    window.applyPortSettings();
    window.endListRebuild();
}

// The follow-up runs only while the refresh countdown is idle. On reaching zero it arms a second
// refresh of 30 ticks (3.6 s) that only rebuilds the lists.
void deviceRefresh(HousekeepingState& state, HousekeepingActions& window) {
    if (state.DeviceRefreshCountdown != 0) {
        if (--state.DeviceRefreshCountdown != 0)
            return;
        // When sibling starts are off, the restart request stays pending.
        if (window.autoStartSecondInstance() && SiblingStartAllowed(window.commandLineMode())) {
            restartSibling(state, window, Sibling::First);
            restartSibling(state, window, Sibling::Second);
        }
        // Settings are read again before the lists are rebuilt, so the rebuild sees them.
        if (state.ConfigReloadRequest) {
            state.ConfigReloadRequest = false;
            window.reloadSettings();
        }
        if (state.PortListRebuildRequest) {
            state.PortListRebuildRequest = false;
            rebuildLists(window);
        }
    } else if (state.DeviceRefreshFollowUp != 0) {
        if (--state.DeviceRefreshFollowUp == 0) {
            state.DeviceRefreshCountdown = kFollowUpRefreshTicks;
            state.PortListRebuildRequest = true;
        }
    }
}

void viewRestore(HousekeepingState& state, HousekeepingActions& window) {
    if (state.ViewRestoreCountdown != 0 && --state.ViewRestoreCountdown == 0)
        window.restoreReceiveView();
}

// Starting from 10, the about text goes on the second tick (240 ms) and the port opens on the
// tenth (1.2 s).
void startupCountdown(HousekeepingState& state, HousekeepingActions& window) {
    if (state.StartupCountdown == 0)
        return;
    --state.StartupCountdown;
    if (state.StartupCountdown == 0) {
        // Clicking the open button on an open port would close it again.
        if (window.openPortAfterStart() && !window.portOpen())
            window.openPort();
        // Settings become writable whether or not the port was opened.
        window.markSettingsWritable();
    } else if (state.StartupCountdown == kAboutTextHiddenAt) {
        window.hideAboutText();
    }
}

} // namespace

void RunHousekeepingTick(HousekeepingState& state, HousekeepingActions& window) {
    deviceRefresh(state, window);
    viewRestore(state, window);
    startupCountdown(state, window);
}

} // namespace travik::app
