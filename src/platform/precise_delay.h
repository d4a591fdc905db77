#pragma once

#include <chrono>

namespace travik {

// The gap PreciseDelay(ms) waits: ms milliseconds less 900 microseconds, never negative.
std::chrono::microseconds preciseDelayDuration(int ms);

// Busy-waits preciseDelayDuration(ms) on the monotonic clock: a sleep would overshoot a gap of
// a few hundred microseconds many times over.
void PreciseDelay(int ms);

} // namespace travik
