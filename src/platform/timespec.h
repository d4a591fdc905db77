#pragma once

#include <chrono>
#include <ctime>

namespace travik {

// A duration (or a time on CLOCK_MONOTONIC since its start) as the system calls take it.
inline timespec toTimespec(std::chrono::nanoseconds t) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t);
    return {static_cast<time_t>(seconds.count()), static_cast<long>((t - seconds).count())};
}

} // namespace travik
