#pragma once

#include "platform/line_errors.h"
#include "platform/line_settings.h"

#include <optional>

// The kernel's serial interface on an open tty descriptor. Every function gives back 0 or the
// errno of the failed call. This is the one place that sees <asm/termbits.h>, whose termios2
// (any baud rate) cannot share a translation unit with glibc's <termios.h>.
namespace travik::tty {

// Raw mode (no input, output or local processing; breaks and bad characters arrive as bytes),
// no flow control, receiver on, modem status ignored, at any baud rate.
[[nodiscard]] int applyLineSettings(int fd, const LineSettings& settings);

[[nodiscard]] int setDtr(int fd, bool on);
[[nodiscard]] int setRts(int fd, bool on);
// The error of a modem-line call on a device that has no modem lines (a pseudo-terminal).
bool lacksModemLines(int error);

// Setting a break first waits, without a deadline, until the driver's queue is empty.
[[nodiscard]] int setBreak(int fd, bool on);
// How many written bytes the driver still holds for sending.
[[nodiscard]] int queuedOutput(int fd, int& bytes);
// Waits until the written bytes have been sent (tcdrain). Without a deadline while the driver
// holds bytes; once its queue is empty only the device's own transmitter is waited for, which
// the driver bounds.
[[nodiscard]] int drainOutput(int fd);
// Drops what the driver holds received and not yet read.
[[nodiscard]] int discardInput(int fd);
// While set, nobody else may open the device.
[[nodiscard]] int setExclusive(int fd, bool on);

// The driver's line-event totals, or nothing when the device does not count them.
std::optional<LineCounters> readLineCounters(int fd);

} // namespace travik::tty
