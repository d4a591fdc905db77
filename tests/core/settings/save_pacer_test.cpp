/*
 * Tests SavePacer, which spaces out settings writes during a drag. request says whether to write
 * now, or gives one time at which to wake. due tells at that time whether the put-off write still
 * happens, and written records a write made by another path. The drag helper plays a stream of
 * requests against a simulated clock and collects the write times.
 */
#include "core/settings/save_pacer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;
using travik::settings::SavePacer;

namespace {

// A drag: a save asked for every `step` for `length`, the wait's end handled when it comes.
// Gives the times of the writes, from the drag's start.
std::vector<std::chrono::milliseconds> drag(std::chrono::milliseconds step,
                                            std::chrono::milliseconds length) {
    // Time starts at the clock's zero, so write times are offsets from the drag's start.
    const SavePacer::Clock::time_point start{};
    SavePacer pacer;
    std::vector<std::chrono::milliseconds> writes;
    std::optional<SavePacer::Clock::time_point> wakeAt;
    // Handles a pending wake once its time has passed. The write is recorded at the wake time, and
    // only if due still agrees.
    const auto wake = [&](SavePacer::Clock::time_point now) {
        if (wakeAt && *wakeAt <= now) {
            if (pacer.due(*wakeAt))
                writes.push_back(
                    std::chrono::duration_cast<std::chrono::milliseconds>(*wakeAt - start));
            wakeAt.reset();
        }
    };
    for (auto t = 0ms; t <= length; t += step) {
        wake(start + t);
        const SavePacer::Step s = pacer.request(start + t);
        if (s.writeNow)
            writes.push_back(t);
        if (s.writeAt)
            wakeAt = s.writeAt;
    }
    // One last wake a second after the drag, so a write put off at its end still shows.
    wake(start + length + 1s);
    return writes;
}

TEST(SavePacer, ADragWritesAtOnceThenOnceEveryIntervalAndItsLastStateAlways) {
    using V = std::vector<std::chrono::milliseconds>;
    // Writes come at most every 200 ms. The first request writes at once and later moves wait for
    // the next 200 ms mark. Requests 250 ms apart each write at once.
    EXPECT_EQ(drag(10ms, 0ms), V{0ms}) << "a single move saves at once";
    EXPECT_EQ(drag(10ms, 50ms), (V{0ms, 200ms})) << "the moves after it are saved once, later";
    EXPECT_EQ(drag(10ms, 600ms), (V{0ms, 200ms, 400ms, 600ms, 800ms}));
    EXPECT_EQ(drag(250ms, 500ms), (V{0ms, 250ms, 500ms})) << "slow moves each save at once";
}

// A write reported through written restarts the 200 ms interval and drops the put-off write. So
// due at 200 ms says no, and a request at 250 ms, only 150 ms after that write, does not write at
// once.
TEST(SavePacer, AWriteByAnotherPathLeavesNothingPutOff) {
    const SavePacer::Clock::time_point start{};
    SavePacer pacer;
    EXPECT_TRUE(pacer.request(start).writeNow);
    const auto put = pacer.request(start + 50ms);
    ASSERT_TRUE(put.writeAt);
    EXPECT_EQ(*put.writeAt, start + 200ms);
    EXPECT_FALSE(pacer.request(start + 60ms).writeAt) << "one wait at a time";
    EXPECT_TRUE(pacer.pending());
    pacer.written(start + 100ms);
    EXPECT_FALSE(pacer.due(start + 200ms));
    EXPECT_FALSE(pacer.request(start + 250ms).writeNow) << "200 ms after that write only";
}

} // namespace
