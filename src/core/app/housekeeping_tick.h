#pragma once

#include "core/app/housekeeping_actions.h"
#include "core/app/housekeeping_state.h"

namespace travik::app {

// One tick of the window's housekeeping timer (120 ms): device refresh and its follow-up, view
// restore, start-up countdown.
void RunHousekeepingTick(HousekeepingState& state, HousekeepingActions& window);

} // namespace travik::app
