/*
 * Opens a pseudo-terminal pair, sets both ends raw, and lets the test do byte I/O on the master
 * side while the program under test opens the slave through the stored device path. The
 * constructor must succeed before any other call. write, read and readUntilQuiet each poll the
 * master descriptor and loop until a byte count, a deadline or a quiet spell ends. closeFarEnd
 * closes the master and sets it to -1. The destructor calls closeFarEnd first, so an earlier
 * explicit call does not close the master twice.
 */
#include "pty_pair.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace travik::test {

namespace {

// cfmakeraw turns off echo, line editing and character translation. VMIN 1 with VTIME 0 makes a
// blocking read return as soon as one byte is present.
void makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        throw std::runtime_error("tcgetattr failed on pty");
    cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
}

} // namespace

PtyPair::PtyPair() {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    makeRaw(slave_);
    makeRaw(master_);
    // Only the master is non-blocking, so reads and writes there return EAGAIN instead of stalling
    // the test. The slave keeps its blocking mode.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Close-on-exec keeps both descriptors out of any program the test spawns, so no child holds
    // the line open.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    devicePath_ = name;
}

PtyPair::~PtyPair() {
    closeFarEnd();
    if (slave_ >= 0)
        close(slave_);
}

void PtyPair::write(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A zero return, EAGAIN or EINTR means there is no room yet, so the loop waits up to one
        // second for POLLOUT and tries again. It ends only when every byte is written or another
        // error occurs.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            throw std::runtime_error("write to pty master failed");
        pollfd p{master_, POLLOUT, 0};
        poll(&p, 1, 1000);
    }
}

std::string PtyPair::read(std::size_t count, std::chrono::milliseconds timeout) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    char buffer[65536];
    while (got.size() < count) {
        // The remaining time is recomputed on each pass, so poll never waits past the deadline. A
        // zero timeout returns an empty string.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        // The loop never asks for more than is still missing, so the result holds at most count
        // bytes.
        ssize_t n = ::read(master_, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0)
            got.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EAGAIN && errno != EINTR))
            break;
    }
    return got;
}

std::string PtyPair::readUntilQuiet(std::chrono::milliseconds quiet) {
    std::string got;
    char buffer[65536];
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        // Returns once no byte arrives within quiet, so the total wait grows with the amount of
        // traffic.
        if (poll(&p, 1, static_cast<int>(quiet.count())) <= 0)
            return got;
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0)
            return got;
        got.append(buffer, static_cast<std::size_t>(n));
    }
}

void PtyPair::closeFarEnd() {
    if (master_ >= 0) {
        close(master_);
        master_ = -1;
    }
}

} // namespace travik::test
