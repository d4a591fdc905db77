#pragma once

#include <chrono>
#include <cstdint>

namespace travik {

// The millisecond counter send and transfer times are measured with; it wraps at 32 bits, so
// differences are taken on the low 32 bits.
inline std::int64_t timeGetTime() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

// Elapsed milliseconds between two readings of timeGetTime, across a wrap.
inline std::int32_t elapsedMilliseconds(std::int64_t start, std::int64_t end) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(end - start));
}

} // namespace travik
