/*
 * Tests PreciseTimer, which runs a thread named "precise timer" that posts PreciseTimerTick events
 * of a chosen type to a target QObject. Each tick carries a generation that changes on each start
 * and a sequence counting from 1. The target asks accepts() whether a tick belongs to the running
 * timer, so ticks from an earlier run or handled after stop() are refused. The tests also check
 * that a busy target is not sent a backlog and that a period under 1 ms starts nothing. They
 * confirm that stop() joins the thread without waiting out the period.
 */
#include "platform/precise_timer.h"
#include "support/qt_wait.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;
using travik::PreciseTimer;
using travik::PreciseTimerTick;
using travik::test::flushPostedEvents;
using travik::test::threadsNamed;
using travik::test::waitFor;

namespace {

// The event type the ticks are posted with; any other type goes to QObject's default handling.
const auto kTick = static_cast<QEvent::Type>(QEvent::User + 1);

// Sorts the ticks it gets into those the timer accepts and those it does not.
class Target : public QObject {
public:
    explicit Target(const PreciseTimer& timer) : timer_(timer) {}

    bool event(QEvent* e) override {
        if (e->type() != kTick)
            return QObject::event(e);
        const auto* tick = static_cast<PreciseTimerTick*>(e);
        // accepts() answers for the timer as it is now, so the same tick can be refused once the
        // timer stops or restarts.
        if (timer_.accepts(e)) {
            accepted.push_back(tick->sequence());
            generation = tick->generation();
        } else {
            ++rejected;
        }
        return true;
    }

    std::vector<std::uint64_t> accepted;
    std::uint64_t generation = 0;
    int rejected = 0;

private:
    // Held by reference, so the timer must outlive every tick the target handles.
    const PreciseTimer& timer_;
};

// After stop() no tick is accepted any more, and the accepted ones came in order.
void expectNoTickAcceptedAfterStop(Target& target) {
    const auto acceptedAtStop = target.accepted.size();
    // Delivers any ticks still queued after stop; accepting one would grow the count.
    ASSERT_TRUE(flushPostedEvents(&target));
    EXPECT_EQ(target.accepted.size(), acceptedAtStop);
    // Sequences start at 1 and rise by one with nothing skipped, so the accepted list must be
    // exactly 1, 2, 3 and so on.
    for (std::size_t i = 0; i < target.accepted.size(); ++i)
        ASSERT_EQ(target.accepted[i], i + 1);
}

TEST(PreciseTimer, TicksArriveInOrderAndNoneCountsAfterStop) {
    PreciseTimer timer;
    Target target(timer);
    ASSERT_TRUE(timer.start(1ms, &target, kTick));
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(threadsNamed("precise timer"), 1);
    ASSERT_TRUE(waitFor([&] { return target.accepted.size() >= 20; }));
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(threadsNamed("precise timer"), 0) << "stop() joins the thread";

    expectNoTickAcceptedAfterStop(target);
}

TEST(PreciseTimer, TicksLeftFromAnEarlierRunAreRefused) {
    PreciseTimer timer;
    Target target(timer);
    ASSERT_TRUE(timer.start(1ms, &target, kTick));
    ASSERT_TRUE(waitFor([&] { return !target.accepted.empty(); }));
    const std::uint64_t firstRun = target.generation;
    target.accepted.clear();

    ASSERT_TRUE(timer.start(2ms, &target, kTick));
    // A tick with the first run's generation and sequence 99, posted after the restart, must be
    // refused.
    QCoreApplication::postEvent(&target, new PreciseTimerTick(kTick, firstRun, 99));
    ASSERT_TRUE(waitFor([&] { return target.accepted.size() >= 3; }));
    timer.stop();
    EXPECT_NE(target.generation, firstRun);
    // The restarted run counts its sequence from 1 again.
    EXPECT_EQ(target.accepted.front(), 1u);
    EXPECT_GE(target.rejected, 1);
}

TEST(PreciseTimer, ABusyTargetGetsOneTickNotABacklog) {
    PreciseTimer timer;
    Target target(timer);
    ASSERT_TRUE(timer.start(1ms, &target, kTick));
    // The target's thread is busy for many periods; the wait only gives a flooding timer room
    // to show itself, the outcome does not depend on its length.
    std::this_thread::sleep_for(30ms);
    // Only now does the target handle ticks; a timer posting one per period would have queued
    // about thirty, but at most one may be waiting.
    QCoreApplication::sendPostedEvents(&target, kTick);
    EXPECT_LE(target.accepted.size(), 1u);

    ASSERT_TRUE(waitFor([&] { return target.accepted.size() >= 3; }))
        << "handling the waiting tick lets the next ones come";
    timer.stop();
    expectNoTickAcceptedAfterStop(target);
}

TEST(PreciseTimer, APeriodUnderOneMillisecondStartsNothing) {
    PreciseTimer timer;
    Target target(timer);
    // A zero or negative period is refused before any thread starts.
    EXPECT_FALSE(timer.start(0ms, &target, kTick));
    EXPECT_FALSE(timer.start(-10ms, &target, kTick));
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(threadsNamed("precise timer"), 0);
}

TEST(PreciseTimer, StopDoesNotWaitOutALongPeriod) {
    PreciseTimer timer;
    Target target(timer);
    ASSERT_TRUE(timer.start(std::chrono::hours(1), &target, kTick));
    // Stopping right after starting an hour's period must end the thread at once and deliver no
    // tick.
    timer.stop();
    EXPECT_EQ(threadsNamed("precise timer"), 0);
    EXPECT_TRUE(target.accepted.empty());
}

} // namespace
