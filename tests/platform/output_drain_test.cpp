/*
 * Tests drainAllowance, the time budget for sending some bytes under given LineSettings, and
 * waitUntilSent. waitUntilSent calls a query for the bytes still queued until it reports zero,
 * returning 0. It returns ETIMEDOUT when the deadline passes and ECANCELED when the wake
 * descriptor becomes readable. A failed query ends it with the query's error.
 */
#include "platform/output_drain.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace std::chrono_literals;
using travik::drainAllowance;
using travik::LineSettings;
using travik::Parity;
using travik::StopBits;
using travik::waitUntilSent;

namespace {

TEST(OutputDrain, AllowsTwiceTheTimeOnTheWireAndASecond) {
    struct Case {
        long long bytes;
        LineSettings settings;
        std::chrono::milliseconds allowance;
    };
    // The allowance is twice the wire time plus one second: 960 bytes of 10 bits at 9600 baud is 1
    // s, giving 3000 ms; one byte at 4000000 baud rounds up to 1 ms; 4096 bytes at 300 baud is
    // 40960/300 ≈ 136.53 s, doubled and rounded up 273067 ms.
    const Case cases[] = {
        {0, {9600}, 1000ms},
        {960, {9600}, 3000ms},                                 // 10 bits a byte
        {960, {9600, 8, Parity::Even, StopBits::Two}, 3400ms}, // 12
        {960, {9600, 7, Parity::None, StopBits::One}, 2800ms}, // 9
        {1, {4'000'000}, 1001ms},                              // a part of a millisecond
        {4096, {300}, 1000ms + 273067ms},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drainAllowance(c.bytes, c.settings), c.allowance)
            << c.bytes << " bytes at " << c.settings.baudRate;
}

class WaitUntilSent : public testing::Test {
protected:
    // The pipe's read end is the wake descriptor; writing to the other end cancels a wait.
    WaitUntilSent() { EXPECT_EQ(pipe2(wake, O_CLOEXEC), 0); }
    ~WaitUntilSent() override {
        ::close(wake[0]);
        ::close(wake[1]);
    }

    // A query that always reports bytes queued, so only the deadline or the wake can end the wait.
    static int neverSent(int& bytes) {
        bytes = 4096;
        return 0;
    }

    int wake[2] = {-1, -1};
};

TEST_F(WaitUntilSent, EndsWhenTheQueueEmpties) {
    int left = 3;
    const auto draining = [&](int& bytes) {
        // Reports 3, 2, 1 and then 0 queued bytes, so returning 0 means the query ran until left
        // reached zero.
        bytes = left > 0 ? left-- : 0;
        return 0;
    };
    EXPECT_EQ(waitUntilSent(draining, wake[0], std::chrono::steady_clock::now() + 60s), 0);
    EXPECT_EQ(left, 0);
}

TEST_F(WaitUntilSent, AnOutputThatNeverLeavesTimesOut) {
    const auto now = std::chrono::steady_clock::now();
    // A deadline already reached gives ETIMEDOUT, not success, while bytes remain.
    EXPECT_EQ(waitUntilSent(neverSent, wake[0], now), ETIMEDOUT);
    EXPECT_EQ(waitUntilSent(neverSent, wake[0], now + 20ms), ETIMEDOUT);
}

TEST_F(WaitUntilSent, TheWakeDescriptorEndsTheWait) {
    ASSERT_EQ(::write(wake[1], "x", 1), 1);
    EXPECT_EQ(waitUntilSent(neverSent, wake[0], std::chrono::steady_clock::now() + 1h), ECANCELED);
}

TEST_F(WaitUntilSent, AFailedQueryIsTheResult) {
    const auto failing = [](int&) { return EIO; };
    EXPECT_EQ(waitUntilSent(failing, wake[0], std::chrono::steady_clock::now() + 1h), EIO);
}

} // namespace
