/*
 * Checks that percentDone gives whole percents rounded down, gives 0 when total is 0 and 100 when
 * done reaches or passes total, and stays exact near 128 MiB, where done × 100 passes 32 bits.
 */
#include "core/transfer/transfer_progress.h"

#include <gtest/gtest.h>

using travik::transfer::percentDone;

TEST(TransferProgress, PercentOfLargeFilesDoesNotOverflow) {
    struct Case {
        std::uint64_t done, total;
        int percent;
    };
    const Case cases[] = {
        {0, 0, 0},
        {0, 1000, 0},
        {999, 1000, 99},
        {1000, 1000, 100},
        {1001, 1000, 100},
        // done × 100 passes 32 bits from 42,949,673 bytes on.
        {67'108'864, 134'217'728, 50},
        {134'217'727, 134'217'728, 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(percentDone(c.done, c.total), c.percent) << c.done << " / " << c.total;
}
