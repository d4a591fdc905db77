#pragma once

#include "core/app/housekeeping_actions.h"
#include "core/app/housekeeping_state.h"

namespace travik::app {

// One tick of the housekeeping timer Timer3 (120 ms): device refresh and its follow-up, view
// restore, start-up countdown.
void Timer3Timer(HousekeepingState& state, HousekeepingActions& window);

} // namespace travik::app
