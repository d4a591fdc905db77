#pragma once

#include "platform/line_settings.h"

#include <chrono>
#include <functional>

namespace travik {

// How long `bytes` take on the wire at the line's rate and framing, rounded up.
std::chrono::milliseconds wireTime(long long bytes, const LineSettings& settings);

// How long the bytes a port still holds for sending may take to leave: twice their time on the
// wire at the line's rate and framing, and a second more for a driver that is slow to start.
std::chrono::milliseconds drainAllowance(long long queuedBytes, const LineSettings& settings);

// Tells how many written bytes the driver still holds for sending: 0 or the errno of the query.
using QueuedOutput = std::function<int(int& bytes)>;

// Waits, in short polls of `wakeFd`, until nothing is queued. Gives 0 then, ETIMEDOUT when the
// deadline passes first (an output held by flow control or a far end that never reads),
// ECANCELED when `wakeFd` becomes readable (the port is closing), or the errno of a failed call.
int waitUntilSent(const QueuedOutput& queued, int wakeFd,
                  std::chrono::steady_clock::time_point deadline);

} // namespace travik
