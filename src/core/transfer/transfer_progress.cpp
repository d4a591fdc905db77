/*
 * Turns done and total counts into whole percent, clamped to 0..100.
 */
#include "core/transfer/transfer_progress.h"

#include <limits>

namespace travik::transfer {

int percentDone(std::uint64_t done, std::uint64_t total) {
    if (total == 0)
        return 0;
    if (done >= total)
        return 100;
    if (total <= std::numeric_limits<std::uint64_t>::max() / 100)
        return static_cast<int>(done * 100 / total);
    // Past max/100 the product would overflow, so total is divided first, at slightly coarser
    // precision.
    return static_cast<int>(done / (total / 100));
}

} // namespace travik::transfer
