/*
 * Estimates how long queued output takes to leave a serial line and waits until it has. wireTime
 * turns bytes into milliseconds from the framing; drainAllowance widens that into a deadline;
 * waitUntilSent polls the QueuedOutput callback while watching a wake descriptor.
 */
#include "platform/output_drain.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>

namespace travik {

namespace {

// How often the queue is looked at; the driver tells nobody when it empties.
constexpr std::chrono::milliseconds kPollInterval(5);

// For example, 8 data bits, no parity, one stop bit gives 1+8+0+1 = 10 bits; 7 data bits, even
// parity, two stop bits gives 11.
int bitsPerCharacter(const LineSettings& settings) {
    const int start = 1;
    const int parity = settings.parity == Parity::None ? 0 : 1;
    const int stop = settings.stopBits == StopBits::Two ? 2 : 1;
    return start + settings.dataBits + parity + stop;
}

} // namespace

std::chrono::milliseconds wireTime(long long bytes, const LineSettings& settings) {
    const long long bits = std::max(bytes, 0LL) * bitsPerCharacter(settings);
    // The rate is clamped to 1 so the division below never divides by zero.
    const long long rate = std::max(settings.baudRate, 1);
    // Ceiling division: 10 bytes of 8N1 at 9600 is 100 bits, and (100000+9599)/9600 = 11 ms rather
    // than 10.4.
    return std::chrono::milliseconds((bits * 1000 + rate - 1) / rate);
}

std::chrono::milliseconds drainAllowance(long long queuedBytes, const LineSettings& settings) {
    // 960 queued bytes at 9600 8N1 gives 2000 ms doubled from 1000, plus 1000, for 3000 ms.
    return wireTime(2 * std::max(queuedBytes, 0LL), settings) + std::chrono::seconds(1);
}

int waitUntilSent(const QueuedOutput& queued, int wakeFd,
                  std::chrono::steady_clock::time_point deadline) {
    using std::chrono::milliseconds;
    for (;;) {
        int bytes = 0;
        if (const int error = queued(bytes))
            return error;
        if (bytes == 0)
            return 0;
        const auto left =
            std::chrono::ceil<milliseconds>(deadline - std::chrono::steady_clock::now());
        // Rounding up means a fraction of a millisecond still left gives one more short poll; only
        // nothing left times out.
        if (left.count() <= 0)
            return ETIMEDOUT;
        pollfd wake{wakeFd, POLLIN, 0};
        // Sleeps at most 5 ms, and less near the deadline. A poll that simply times out loops back
        // to count the queue again.
        const int woken = poll(&wake, 1, static_cast<int>(std::min(left, kPollInterval).count()));
        if (woken < 0 && errno != EINTR)
            return errno;
        // Any readiness or condition reported on wakeFd counts as the cancel signal.
        if (woken > 0)
            return ECANCELED;
    }
}

} // namespace travik
