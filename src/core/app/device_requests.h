#pragma once

#include "core/app/housekeeping_state.h"

namespace travik::app {

// A port or a device interface arrived: rebuild the lists and re-read the settings after the
// refresh countdown, and look after the sibling (InstanceIndex 1: the first copy; -1: the
// second). Any earlier countdown starts over.
void NoteDeviceArrival(HousekeepingState& state, int instanceIndex);

// A port or a device interface left: rebuild the lists after the refresh countdown, and once
// more after the follow-up, when the system has finished removing it.
void NoteDeviceRemoval(HousekeepingState& state);

} // namespace travik::app
