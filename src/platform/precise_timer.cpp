#include "platform/precise_timer.h"

#include "platform/timespec.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <pthread.h>
#include <time.h>

namespace travik {

namespace {

using std::chrono::nanoseconds;

// How long one sleep lasts at most, so that stop() is answered within this time even when the
// period is long.
constexpr nanoseconds kLongestSleep = std::chrono::milliseconds(5);

nanoseconds monotonicNow() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::chrono::seconds(ts.tv_sec) + nanoseconds(ts.tv_nsec);
}

// Sleeps until the absolute deadline; false when a stop was asked for first.
bool sleepUntil(nanoseconds deadline, const std::stop_token& stop) {
    for (;;) {
        if (stop.stop_requested())
            return false;
        const nanoseconds now = monotonicNow();
        if (now >= deadline)
            return true;
        const timespec wake = toTimespec(std::min(deadline, now + kLongestSleep));
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
        }
    }
}

void postTicks(const std::stop_token& stop, nanoseconds period, QObject* target, QEvent::Type type,
               std::uint64_t generation) {
    // Shared with the ticks, which may outlive this run; a restart starts with a fresh one.
    const auto pending = std::make_shared<std::atomic<bool>>(false);
    nanoseconds deadline = monotonicNow() + period;
    std::uint64_t sequence = 0;
    while (sleepUntil(deadline, stop)) {
        if (!pending->exchange(true))
            QCoreApplication::postEvent(
                target, new PreciseTimerTick(type, generation, ++sequence, pending));
        deadline += period;
        // After a stall the missed ticks are dropped rather than posted in a burst.
        const nanoseconds now = monotonicNow();
        if (deadline < now)
            deadline = now + period;
    }
}

} // namespace

PreciseTimerTick::~PreciseTimerTick() {
    if (pending_)
        *pending_ = false;
}

PreciseTimer::~PreciseTimer() {
    stop();
}

bool PreciseTimer::start(std::chrono::milliseconds period, QObject* target, QEvent::Type type) {
    stop();
    if (period < std::chrono::milliseconds(1) || !target)
        return false;
    generation_ = ++lastGeneration_;
    thread_ = std::jthread(postTicks, nanoseconds(period), target, type, generation_);
    pthread_setname_np(thread_.native_handle(), "precise timer");
    return true;
}

void PreciseTimer::stop() {
    thread_ = std::jthread();
    generation_ = 0;
}

bool PreciseTimer::accepts(const QEvent* event) const {
    const auto* tick = dynamic_cast<const PreciseTimerTick*>(event);
    return tick && generation_ != 0 && tick->generation() == generation_;
}

} // namespace travik
