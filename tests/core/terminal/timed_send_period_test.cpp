/*
 * Checks TimedSendPeriodOfText. A whole decimal number of 1 or more, with an optional plus sign,
 * is a period in ms. Anything else gives nullopt, including a leading blank, a fraction, an
 * exponent and an eleven-digit number.
 */
#include "core/terminal/timed_send_period.h"

#include <gtest/gtest.h>

using travik::terminal::TimedSendPeriodOfText;

TEST(TimedSendPeriod, OnlyAWholeNumberOfOneMsOrMoreIsAPeriod) {
    EXPECT_EQ(TimedSendPeriodOfText("1"), 1);
    EXPECT_EQ(TimedSendPeriodOfText("1000"), 1000);
    EXPECT_EQ(TimedSendPeriodOfText("+20"), 20);
    for (const char* refused : {"0", "-5", "", "abc", "2.5", "1e3", " 5", "99999999999"})
        EXPECT_EQ(TimedSendPeriodOfText(refused), std::nullopt) << '"' << refused << '"';
}
