#include "platform/serial_line.h"

#include "platform/output_drain.h"
#include "platform/serial_event_queue.h"
#include "platform/timespec.h"
#include "platform/tty_ioctl.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <unistd.h>
#include <vector>

namespace travik {

namespace {

using Clock = std::chrono::steady_clock;

// What one wake-up hands over at most, so a device that never pauses still gets its bytes to
// the listener while it floods.
constexpr qsizetype kBatchLimit = 1 << 20;

SerialError hungUp(const QString& path) {
    return serialError(EIO, path + QStringLiteral(": the device hung up"),
                       path + QStringLiteral("：设备已挂断"));
}

void closeDescriptor(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// While a receive tap lacks bytes that are on their way (the rest of a packet), they come at the
// line's pace. Rather than waking for every few of them, the reader sleeps through half the time
// the rest takes at the pace seen so far (a pace misjudged by half still wakes it in time), and
// waits on the device for the last stretch, so the last bytes are taken as they come.
class HoldPace {
public:
    // Too few bytes give no pace; too short a sleep saves nothing.
    static constexpr std::size_t kMinBytes = 32;
    static constexpr std::chrono::milliseconds kMinSleep{1};

    // After a reading of `count` bytes, the tap lacking `missing`: when to look again.
    std::optional<Clock::time_point> sleepAfter(std::size_t count, std::size_t missing,
                                                Clock::time_point now) {
        if (missing == 0) {
            reset();
            return std::nullopt;
        }
        if (!started_) {
            started_ = true;
            start_ = now;
            bytes_ = 0;
            return std::nullopt;
        }
        bytes_ += count;
        if (bytes_ < kMinBytes)
            return std::nullopt;
        const Clock::duration half{(now - start_).count() * static_cast<Clock::rep>(missing) /
                                   (2 * static_cast<Clock::rep>(bytes_))};
        if (half < kMinSleep)
            return std::nullopt;
        return now + half;
    }
    void reset() { started_ = false; }

private:
    bool started_ = false;
    Clock::time_point start_; // the first reading of the hold
    std::size_t bytes_ = 0;   // read since then
};

timespec timeLeft(Clock::time_point until) {
    return toTimespec(std::max(Clock::duration::zero(), until - Clock::now()));
}

// Waits on the device and the wake pipe with one epoll set made for the thread's life: a wait
// then costs no registration with either file, and a transfer waits once for every block.
class DeviceWait {
public:
    DeviceWait(int fd, int wakeFd)
        : fd_(fd), wakeFd_(wakeFd), epoll_(epoll_create1(EPOLL_CLOEXEC)) {
        if (epoll_ < 0)
            error_ = errno;
        for (int watched : {fd, wakeFd}) {
            epoll_event event{};
            event.events = EPOLLIN;
            event.data.fd = watched;
            if (epoll_ >= 0 && epoll_ctl(epoll_, EPOLL_CTL_ADD, watched, &event) != 0) {
                error_ = errno;
                closeDescriptor(epoll_);
            }
        }
    }
    ~DeviceWait() { closeDescriptor(epoll_); }
    DeviceWait(const DeviceWait&) = delete;
    DeviceWait& operator=(const DeviceWait&) = delete;

    // 0 once the set is made, else the errno of the failure.
    int failure() const { return error_; }

    struct Woken {
        int ready = 0;            // events ready: -1 with errno, 0 on time-out
        bool closing = false;     // the wake pipe
        std::uint32_t device = 0; // the device's epoll events
    };
    Woken wait(const timespec* timeout) const {
        epoll_event events[2];
        Woken woken;
        woken.ready = epoll_pwait2(epoll_, events, 2, timeout, nullptr);
        for (int i = 0; i < woken.ready; ++i) {
            if (events[i].data.fd == wakeFd_)
                woken.closing = true;
            else if (events[i].data.fd == fd_)
                woken.device = events[i].events;
        }
        return woken;
    }

private:
    int fd_;
    int wakeFd_;
    int epoll_;
    int error_ = 0;
};

// The reader thread of one open port. It ends when woken through the pipe or after reporting
// the loss of the device; it never spins on a dead descriptor.
void readUntilClosedOrLost(int fd, int wakeFd, QString path,
                           std::shared_ptr<SerialEventQueue> queue,
                           std::optional<LineCounters> counters) {
    std::vector<char> buffer(64 * 1024);
    HoldPace pace;
    std::optional<Clock::time_point> sleepUntil;
    const DeviceWait deviceWait(fd, wakeFd);
    if (const int error = deviceWait.failure()) {
        queue->pushLost(serialErrorFromErrno(error, path));
        return;
    }
    for (;;) {
        if (sleepUntil) {
            pollfd wake{wakeFd, POLLIN, 0};
            const timespec left = timeLeft(*sleepUntil);
            if (ppoll(&wake, 1, &left, nullptr) > 0)
                return;
            sleepUntil.reset();
        }
        const auto heldUntil = queue->heldUntil();
        timespec left{};
        if (heldUntil)
            left = timeLeft(*heldUntil);
        const DeviceWait::Woken woken = deviceWait.wait(heldUntil ? &left : nullptr);
        if (woken.ready < 0) {
            if (errno == EINTR)
                continue;
            queue->pushLost(serialErrorFromErrno(errno, path));
            return;
        }
        if (woken.ready == 0) {
            queue->releaseHeld();
            pace.reset();
            continue;
        }
        if (woken.closing)
            return;
        if (woken.device == 0)
            continue;

        QByteArray bytes;
        std::optional<SerialError> lost;
        while (bytes.size() < kBatchLimit) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n > 0) {
                bytes.append(buffer.data(), n);
                // A short read took all there was: asking again would only cost a system call.
                if (static_cast<std::size_t>(n) < buffer.size())
                    break;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno == EAGAIN)
                break;
            lost = n == 0 ? hungUp(path) : serialErrorFromErrno(errno, path);
            break;
        }
        // A hang-up that reads as "nothing yet" would wake the epoll wait again at once, for ever.
        if (!lost && bytes.isEmpty() && (woken.device & (EPOLLHUP | EPOLLERR)))
            lost = hungUp(path);

        LineErrorSet errors;
        bool breakReceived = false;
        if (counters) {
            if (auto now = tty::readLineCounters(fd)) {
                errors = lineErrorsBetween(*counters, *now);
                breakReceived = now->breaks != counters->breaks;
                counters = now;
            }
        }
        const auto count = static_cast<std::size_t>(bytes.size());
        const std::size_t missing = queue->push(errors, std::move(bytes), breakReceived);
        if (count > 0) {
            const auto now = Clock::now();
            // Never past the moment the held bytes must go out, whoever released them meanwhile.
            if (const auto until = pace.sleepAfter(count, missing, now))
                sleepUntil = std::min(
                    *until, queue->heldUntil().value_or(now + SerialEventQueue::kHoldLimit));
        }
        if (lost) {
            queue->pushLost(std::move(*lost));
            return;
        }
    }
}

} // namespace

SerialLine::SerialLine() = default;

SerialLine::~SerialLine() {
    close();
}

void SerialLine::setEvents(SerialEvents* events, QObject* context) {
    events_ = events;
    context_ = context;
}

Expected<void, SerialError> SerialLine::open(const QString& devicePath,
                                             const LineSettings& settings) {
    close();
    if (auto valid = checkLineSettings(settings); !valid)
        return valid;

    int fd = ::open(QFile::encodeName(devicePath).constData(),
                    O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return unexpected(serialErrorFromErrno(errno, devicePath));
    auto fail = [&](int error) {
        (void)tty::setExclusive(fd, false);
        closeDescriptor(fd);
        if (error == ENOTTY)
            return unexpected(serialError(error,
                                          devicePath + QStringLiteral(" is not a serial line"),
                                          devicePath + QStringLiteral(" 不是串口")));
        return unexpected(serialErrorFromErrno(error, devicePath));
    };
    if (int error = tty::setExclusive(fd, true))
        return fail(error);
    if (int error = tty::applyLineSettings(fd, settings))
        return fail(error);
    // The lines stay off until the user asks for them; a device without modem lines has
    // nothing to switch off.
    (void)tty::setDtr(fd, false);
    (void)tty::setRts(fd, false);
    // Nothing is received while a port is closed: bytes a pseudo-terminal kept meanwhile (a
    // bootloader's repeated 'C', say) would arrive as a burst of stale answers.
    (void)tty::discardInput(fd);

    int wake[2];
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(errno);

    std::lock_guard lock(ioMutex_);
    fd_ = fd;
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    devicePath_ = devicePath;
    settings_ = settings;
    {
        std::lock_guard queueLock(queueMutex_);
        queue_ = std::make_shared<SerialEventQueue>(events_, context_);
        queue_->setTap(tap_);
    }
    reader_ = std::jthread(readUntilClosedOrLost, fd_, wakeRead_, devicePath_, queue_,
                           tty::readLineCounters(fd_));
    pthread_setname_np(reader_.native_handle(), "serial reader");
    open_ = true;
    return {};
}

void SerialLine::close() {
    if (!open_)
        return;
    const char wake = 1;
    (void)!::write(wakeWrite_, &wake, 1);
    reader_ = std::jthread();

    std::lock_guard lock(ioMutex_);
    (void)tty::setExclusive(fd_, false);
    closeDescriptor(fd_);
    closeDescriptor(wakeRead_);
    closeDescriptor(wakeWrite_);
    {
        std::lock_guard queueLock(queueMutex_);
        queue_->close();
        queue_->setTap(nullptr);
        queue_.reset();
    }
    open_ = false;
}

void SerialLine::setReceiveTap(ReceiveTap* tap) {
    std::lock_guard lock(queueMutex_);
    tap_ = tap;
    if (queue_)
        queue_->setTap(tap);
}

bool SerialLine::isOpen() const {
    return open_;
}

template <class Operation>
Expected<void, SerialError> SerialLine::onDevice(const char* what, Operation operation) {
    std::lock_guard lock(ioMutex_);
    if (fd_ < 0)
        return unexpected(serialNotOpenError());
    const int error = operation(fd_);
    // Only a wait woken by close() is cancelled.
    if (error == ECANCELED)
        return unexpected(serialNotOpenError());
    if (error)
        return unexpected(serialErrorFromErrno(
            error, devicePath_ + QStringLiteral(" (%1)").arg(QLatin1String(what))));
    return {};
}

int SerialLine::drainOutput(int fd) const {
    const auto start = Clock::now();
    int queued = 0;
    if (const int error = tty::queuedOutput(fd, queued))
        return error;
    const auto queryQueue = [fd](int& bytes) { return tty::queuedOutput(fd, bytes); };
    if (const int error =
            waitUntilSent(queryQueue, wakeRead_, start + drainAllowance(queued, settings_)))
        return error;
    return tty::drainOutput(fd);
}

Expected<void, SerialError> SerialLine::applyLineSettings(const LineSettings& settings) {
    if (auto valid = checkLineSettings(settings); !valid)
        return valid;
    return onDevice("line settings", [&](int fd) {
        const int error = tty::applyLineSettings(fd, settings);
        if (error == 0)
            settings_ = settings;
        return error;
    });
}

Expected<std::size_t, SerialError> SerialLine::write(QByteArrayView bytes,
                                                     std::chrono::milliseconds timeout) {
    std::lock_guard lock(ioMutex_);
    if (fd_ < 0)
        return unexpected(serialNotOpenError());
    const auto deadline = Clock::now() + timeout;
    std::size_t done = 0;
    const auto size = static_cast<std::size_t>(bytes.size());
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes.data() + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return unexpected(serialErrorFromErrno(errno, devicePath_));
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd fds[2] = {{fd_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        if (poll(fds, 2, static_cast<int>(left.count())) < 0 && errno != EINTR)
            return unexpected(serialErrorFromErrno(errno, devicePath_));
        if (fds[1].revents != 0)
            return unexpected(serialNotOpenError());
        if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && !(fds[0].revents & POLLOUT))
            return unexpected(hungUp(devicePath_));
    }
    return done;
}

Expected<void, SerialError> SerialLine::setDTR(bool on) {
    return onDevice("DTR", [on](int fd) {
        const int error = tty::setDtr(fd, on);
        return tty::lacksModemLines(error) ? 0 : error;
    });
}

Expected<void, SerialError> SerialLine::setRTS(bool on) {
    return onDevice("RTS", [on](int fd) {
        const int error = tty::setRts(fd, on);
        return tty::lacksModemLines(error) ? 0 : error;
    });
}

Expected<void, SerialError> SerialLine::setBreak(bool on) {
    return onDevice("break", [this, on](int fd) {
        if (on) {
            if (const int error = drainOutput(fd))
                return error;
        }
        return tty::setBreak(fd, on);
    });
}

Expected<void, SerialError> SerialLine::pulseBreak() {
    return onDevice("break", [this](int fd) {
        if (const int error = drainOutput(fd))
            return error;
        if (const int error = tty::setBreak(fd, true))
            return error;
        std::this_thread::sleep_for(breakHoldTime(settings_.baudRate));
        return tty::setBreak(fd, false);
    });
}

Expected<void, SerialError> SerialLine::drain() {
    return onDevice("drain", [this](int fd) { return drainOutput(fd); });
}

} // namespace travik
