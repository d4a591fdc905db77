/*
 * Wraps the Linux tty ioctls that the serial line needs on an open descriptor, each turning
 * failure into the errno it left. applyLineSettings reads the current termios2, rewrites the mode,
 * framing and speed, and writes it back. The other calls drive single requests: the modem lines,
 * break, the output queue and drain, input flush, exclusive open and the driver's line-event
 * counters.
 */
#include "platform/tty_ioctl.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace travik::tty {

namespace {

int call(int fd, unsigned long request, void* argument) {
    // errno is read straight after the failed ioctl, before any other call can change it.
    return ioctl(fd, request, argument) == 0 ? 0 : errno;
}

tcflag_t characterSize(int dataBits) {
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    // Any data-bit count other than 5, 6 or 7 is sent as 8 bits.
    default:
        return CS8;
    }
}

tcflag_t parityFlags(Parity parity) {
    switch (parity) {
    case Parity::Odd:
        return PARENB | PARODD;
    case Parity::Even:
        return PARENB;
    case Parity::Mark:
        // With CMSPAR the parity bit is fixed: PARODD makes it always 1 (mark), and leaving PARODD
        // out makes it always 0 (space).
        return PARENB | CMSPAR | PARODD;
    case Parity::Space:
        return PARENB | CMSPAR;
    case Parity::None:
        break;
    }
    return 0;
}

int setModemLine(int fd, int line, bool on) {
    // TIOCMBIS raises only the bits given, and TIOCMBIC clears only them, so the other modem lines
    // keep their state.
    return call(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

} // namespace

int applyLineSettings(int fd, const LineSettings& settings) {
    termios2 t{};
    // Starting from the device's current termios2 keeps any c_cflag bits that are not cleared
    // below.
    if (int error = call(fd, TCGETS2, &t))
        return error;
    t.c_iflag = 0;
    t.c_oflag = 0;
    t.c_lflag = 0;
    // Clears the speed fields for both directions along with framing, parity and hardware flow
    // control, so that nothing from the previous settings survives.
    t.c_cflag &=
        ~(CBAUD | (CBAUD << IBSHIFT) | CSIZE | CSTOPB | PARENB | PARODD | CMSPAR | CRTSCTS);
    // BOTHER in both speed fields makes the driver take c_ispeed and c_ospeed as exact rates
    // instead of one of the fixed speed codes.
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT) | CREAD | CLOCAL | characterSize(settings.dataBits) |
                 parityFlags(settings.parity);
    if (settings.stopBits == StopBits::Two)
        t.c_cflag |= CSTOPB;
    t.c_ispeed = static_cast<speed_t>(settings.baudRate);
    t.c_ospeed = static_cast<speed_t>(settings.baudRate);
    // VMIN 1 with VTIME 0 makes a read block until at least one byte is there and then return what
    // has arrived.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return call(fd, TCSETS2, &t);
}

int setDtr(int fd, bool on) {
    return setModemLine(fd, TIOCM_DTR, on);
}

int setRts(int fd, bool on) {
    return setModemLine(fd, TIOCM_RTS, on);
}

bool lacksModemLines(int error) {
    return error == ENOTTY || error == EINVAL;
}

int setBreak(int fd, bool on) {
    return ioctl(fd, on ? TIOCSBRK : TIOCCBRK) == 0 ? 0 : errno;
}

int queuedOutput(int fd, int& bytes) {
    return call(fd, TIOCOUTQ, &bytes);
}

int drainOutput(int fd) {
    // TCSBRK with a non-zero argument sends no break: it is tcdrain.
    return ioctl(fd, TCSBRK, 1) == 0 ? 0 : errno;
}

int discardInput(int fd) {
    return ioctl(fd, TCFLSH, TCIFLUSH) == 0 ? 0 : errno;
}

int setExclusive(int fd, bool on) {
    return ioctl(fd, on ? TIOCEXCL : TIOCNXCL) == 0 ? 0 : errno;
}

std::optional<LineCounters> readLineCounters(int fd) {
    serial_icounter_struct counts{};
    // A device that refuses TIOCGICOUNT gives no counters at all, not zeros.
    if (call(fd, TIOCGICOUNT, &counts) != 0)
        return std::nullopt;
    return LineCounters{counts.frame, counts.parity, counts.overrun, counts.brk,
                        counts.buf_overrun};
}

} // namespace travik::tty
