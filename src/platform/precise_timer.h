#pragma once

#include <QEvent>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

class QObject;

namespace travik {

// The event a PreciseTimer posts on each tick. While it exists (waiting in the queue or being
// handled) its timer posts no other: `pending` is cleared when the event is destroyed.
class PreciseTimerTick : public QEvent {
public:
    PreciseTimerTick(Type type, std::uint64_t generation, std::uint64_t sequence,
                     std::shared_ptr<std::atomic<bool>> pending = {})
        : QEvent(type), generation_(generation), sequence_(sequence), pending_(std::move(pending)) {
    }
    ~PreciseTimerTick() override;
    PreciseTimerTick(const PreciseTimerTick&) = delete;
    PreciseTimerTick& operator=(const PreciseTimerTick&) = delete;

    // Which start() of the timer posted it.
    std::uint64_t generation() const { return generation_; }
    // 1 for the first tick after a start, then one more per tick posted.
    std::uint64_t sequence() const { return sequence_; }

private:
    std::uint64_t generation_;
    std::uint64_t sequence_;
    std::shared_ptr<std::atomic<bool>> pending_;
};

// A periodic tick with millisecond precision that does not depend on a busy event loop: a
// thread sleeps to absolute CLOCK_MONOTONIC deadlines and posts a PreciseTimerTick to the target
// at each. Ticks coalesce: while one is still waiting or being handled, the periods that come
// due are skipped, so a handler slower than the period never floods the target's queue. start,
// stop and accepts belong to the target's thread. Ticks that were already posted when the timer
// stopped or restarted still arrive; accepts() tells them apart.
class PreciseTimer {
public:
    PreciseTimer() = default;
    ~PreciseTimer();
    PreciseTimer(const PreciseTimer&) = delete;
    PreciseTimer& operator=(const PreciseTimer&) = delete;

    // Starts ticking every period (restarting when running). A period below 1 ms starts nothing
    // and gives false. The target must outlive the running timer.
    bool start(std::chrono::milliseconds period, QObject* target, QEvent::Type type);
    // Ends the ticking; when it returns no further tick will be posted.
    void stop();
    bool isRunning() const { return generation_ != 0; }

    // The event is a tick of the timer as it runs now, not one left over from before a stop.
    bool accepts(const QEvent* event) const;

private:
    std::jthread thread_;
    std::uint64_t generation_ = 0;
    std::uint64_t lastGeneration_ = 0;
};

} // namespace travik
