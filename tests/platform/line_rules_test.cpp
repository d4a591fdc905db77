/*
 * Checks three calculations: which line errors follow from two LineCounters readings, how long a
 * break is held at a baud rate, and how long PreciseDelay waits for a count of milliseconds.
 */
#include "platform/line_errors.h"
#include "platform/precise_delay.h"
#include "platform/serial_port.h"

#include <climits>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using travik::LineCounters;
using travik::LineError;
using travik::LineErrorSet;

namespace {

TEST(LineErrors, EachCounterThatMovedGivesItsError) {
    // The five counters give, in order, Frame, Parity, Overrun, Break and BufferOverrun; any rise
    // names its error whatever its size, so 5 to 9 is just Overrun.
    const LineCounters before{3, 4, 5, 6, 7};
    struct Case {
        LineCounters after;
        LineErrorSet errors;
    } cases[] = {
        {{3, 4, 5, 6, 7}, {}},
        {{4, 4, 5, 6, 7}, {LineError::Frame}},
        {{3, 5, 5, 6, 7}, {LineError::Parity}},
        {{3, 4, 9, 6, 7}, {LineError::Overrun}},
        {{3, 4, 5, 7, 7}, {LineError::Break}},
        {{3, 4, 5, 6, 8}, {LineError::BufferOverrun}},
        {{4, 4, 5, 8, 7}, {LineError::Frame, LineError::Break}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(travik::lineErrorsBetween(before, c.after) == c.errors);
    EXPECT_FALSE((LineErrorSet{LineError::Frame, LineError::Parity}) ==
                 (LineErrorSet{LineError::Frame}));
}

TEST(BreakHoldTime, ElevenBitTimesButNeverUnderOneMillisecond) {
    // Eleven bit times at 110 baud is 11/110 s = 100000 µs, and at 9600 about 1146 µs; at 14400 it
    // is about 764 µs, so the 1 ms floor applies.
    EXPECT_EQ(travik::breakHoldTime(110), 100000us);
    EXPECT_EQ(travik::breakHoldTime(9600), 1146us);
    EXPECT_EQ(travik::breakHoldTime(14400), 1000us);
    EXPECT_EQ(travik::breakHoldTime(1000000), 1000us);
}

TEST(PreciseDelay, WaitsTheMillisecondsLessNineHundredMicrosecondsAndNeverUnderflows) {
    EXPECT_EQ(travik::preciseDelayDuration(1), 100us);
    EXPECT_EQ(travik::preciseDelayDuration(2), 1100us);
    EXPECT_EQ(travik::preciseDelayDuration(0), 0us);
    EXPECT_EQ(travik::preciseDelayDuration(-5), 0us);
    // The largest count must still give 1000 µs per millisecond less 900 µs.
    EXPECT_EQ(travik::preciseDelayDuration(INT_MAX), 1000us * INT_MAX - 900us);
    // The calls themselves must come back for zero and for the most negative count.
    travik::PreciseDelay(0);
    travik::PreciseDelay(INT_MIN);
}

} // namespace
