/*
 * Waits short gaps by spinning on the steady clock, ending 900 microseconds before the requested
 * number of milliseconds.
 */
#include "platform/precise_delay.h"

#include <algorithm>

namespace travik {

std::chrono::microseconds preciseDelayDuration(int ms) {
    // 1 ms gives 100 µs; 0 or a negative value gives 0, so the wait returns at once.
    const long long micros = static_cast<long long>(ms) * 1000 - 900;
    return std::chrono::microseconds(std::max(micros, 0LL));
}

void PreciseDelay(int ms) {
    const auto end = std::chrono::steady_clock::now() + preciseDelayDuration(ms);
    while (std::chrono::steady_clock::now() < end) {
    }
}

} // namespace travik
