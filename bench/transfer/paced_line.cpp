// A serial line between two programs, paced at a line rate (ten bit times a byte, 8N1) and
// delayed by a one-way latency in each direction. Like a UART's receive FIFO, it hands bytes on
// once 14 have arrived or when the line has been idle for four byte times. The left end is a
// program or a pseudo-terminal that our side opens; the right end is a program. A program runs
// on pipes, or with "tty:" in front on a pseudo-terminal as its standard input and output, as a
// program on a serial line reads and writes a terminal device.
//   paced_line <rate> <latency ms> pty:<link path> '[tty:]<right command>'
//   paced_line <rate> <latency ms> '[tty:]<left command>' '[tty:]<right command>'
// Runs until the right program has ended and everything it wrote has been delivered.
//
// With PACED_LINE_STATS=<file> it writes what its own clock saw of the exchange, as one line
//   active <s> cycle <ms> answer_left <ms> answer_right <ms> bytes_left <n> bytes_right <n>
// active: from the first byte either end wrote to the last one's arrival (what lies outside is
// the programs' own start and end); answer: the median time from the arrival of the last bytes
// handed to an end (the FIFO then hands them on after four idle byte times) to the first byte it
// writes next (a receiver's ACK after a block, a sender's next block
// after the ACK); cycle: the median time between the answers of the end that wrote more (the
// sender's blocks); silent: the time within `active` that the line stood still for 100 ms or
// more at a stretch (a program waiting on a timer of its own, not on the other end).
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Nanos = std::chrono::nanoseconds;

constexpr std::size_t kFifoTrigger = 14;

struct End {
    int in = -1;  // what the end writes comes out here
    int out = -1; // what goes to the end is written here
    pid_t pid = -1;
    bool open = true;

    // What the relay's clock saw of this end.
    std::size_t written = 0;
    bool deliveredSinceWrite = false;
    Clock::time_point lastDelivered{};
    std::vector<Nanos> answers;
    std::vector<Clock::time_point> answeredAt;

    void wrote(std::size_t count, Clock::time_point now) {
        if (deliveredSinceWrite) {
            answers.push_back(now - lastDelivered);
            answeredAt.push_back(now);
            deliveredSinceWrite = false;
        }
        written += count;
    }
    void delivered(Clock::time_point now) {
        lastDelivered = now;
        deliveredSinceWrite = true;
    }
};

double medianMs(std::vector<Nanos> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return std::chrono::duration<double, std::milli>(values[values.size() / 2]).count();
}

std::vector<Nanos> intervals(const std::vector<Clock::time_point>& times) {
    std::vector<Nanos> between;
    for (std::size_t i = 1; i < times.size(); ++i)
        between.push_back(times[i] - times[i - 1]);
    return between;
}

End spawn(const std::string& command) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        std::exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        close(toChild[1]);
        close(fromChild[0]);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    fcntl(fromChild[0], F_SETFL, O_NONBLOCK);
    fcntl(toChild[1], F_SETFL, O_NONBLOCK);
    End end;
    end.in = fromChild[0];
    end.out = toChild[1];
    end.pid = pid;
    return end;
}

// A pseudo-terminal in raw mode; `name` (128 bytes), when given, receives the slave's path.
void openRawPty(int& master, int& slave, char* name) {
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        std::exit(3);
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
}

// The command with a pseudo-terminal's slave as its standard input and output, in raw mode.
End spawnOnTerminal(const std::string& command) {
    int master = -1, slave = -1;
    openRawPty(master, slave, nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        dup2(slave, STDIN_FILENO);
        dup2(slave, STDOUT_FILENO);
        close(slave);
        close(master);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the program has ended, reading the master gives what it wrote, then EIO.
    close(slave);
    fcntl(master, F_SETFL, O_NONBLOCK);
    End end;
    end.in = master;
    end.out = master;
    end.pid = pid;
    return end;
}

End spawnEnd(const std::string& command) {
    return command.rfind("tty:", 0) == 0 ? spawnOnTerminal(command.substr(4)) : spawn(command);
}

End ptyEnd(const std::string& link) {
    int master = -1, slave = -1;
    char name[128] = {};
    openRawPty(master, slave, name);
    unlink(link.c_str());
    if (symlink(name, link.c_str()) != 0)
        std::exit(3);
    fcntl(master, F_SETFL, O_NONBLOCK);
    // The slave stays open here so that our side closing it does not hang up the line.
    End end;
    end.in = master;
    end.out = master;
    return end;
}

// One direction: bytes leave the sender's end one byte time after another and arrive
// `latency` later.
// Stretches of 100 ms or more with nothing written or delivered, summed.
constexpr Nanos kSilence = std::chrono::milliseconds(100);
Clock::time_point lastActivity{};
Nanos silent{0};

void activity(Clock::time_point now) {
    if (lastActivity != Clock::time_point{} && now - lastActivity >= kSilence)
        silent += now - lastActivity;
    lastActivity = now;
}

struct Direction {
    Direction(End* from, End* to, Nanos byteTime, Nanos latency)
        : from(from), to(to), byteTime(byteTime), latency(latency) {}

    End* from;
    End* to;
    Nanos byteTime;
    Nanos latency;
    Clock::time_point wireFree{};
    Clock::time_point lastDelivery{};
    std::deque<std::pair<Clock::time_point, unsigned char>> inFlight;

    void take(const unsigned char* bytes, std::size_t count) {
        const auto now = Clock::now();
        for (std::size_t i = 0; i < count; ++i) {
            wireFree = std::max(wireFree, now) + byteTime;
            inFlight.emplace_back(wireFree + latency, bytes[i]);
        }
    }
    // Writes what the FIFO hands on by now; the time of the next look, or max.
    Clock::time_point deliver() {
        const auto now = Clock::now();
        std::size_t arrived = 0;
        while (arrived < inFlight.size() && inFlight[arrived].first <= now)
            ++arrived;
        if (arrived == 0)
            return inFlight.empty() ? Clock::time_point::max() : inFlight.front().first;
        const auto idleUntil = inFlight[arrived - 1].first + 4 * byteTime;
        if (arrived < kFifoTrigger && now < idleUntil) {
            const auto nextArrival =
                arrived < inFlight.size() ? inFlight[arrived].first : Clock::time_point::max();
            return std::min(idleUntil, nextArrival);
        }
        // The last of them reached the far end's UART then: answers count from there, not from
        // whenever this relay got round to handing them on.
        const auto lastArrival = inFlight[arrived - 1].first;
        std::vector<unsigned char> due;
        for (std::size_t i = 0; i < arrived; ++i)
            due.push_back(inFlight[i].second);
        inFlight.erase(inFlight.begin(), inFlight.begin() + std::ptrdiff_t(arrived));
        std::size_t done = 0;
        while (done < due.size()) {
            const ssize_t n = write(to->out, due.data() + done, due.size() - done);
            if (n > 0) {
                done += std::size_t(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd p{to->out, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            break; // the far program is gone
        }
        lastDelivery = lastArrival;
        to->delivered(lastArrival);
        activity(lastArrival);
        return inFlight.empty() ? Clock::time_point::max() : inFlight.front().first;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: paced_line <rate> <latency ms> "
                             "pty:<link path>|'[tty:]<left command>' '[tty:]<right command>'\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_TIMERSLACK, 1);
    const long rate = std::atol(argv[1]);
    const Nanos latency = std::chrono::milliseconds(std::atol(argv[2]));
    const Nanos byteTime{10'000'000'000LL / rate};
    const std::string left = argv[3];
    End a = left.rfind("pty:", 0) == 0 ? ptyEnd(left.substr(4)) : spawnEnd(left);
    End b = spawnEnd(argv[4]);
    Direction ab{&a, &b, byteTime, latency};
    Direction ba{&b, &a, byteTime, latency};

    unsigned char buffer[65536];
    Clock::time_point firstWrite{};
    for (;;) {
        const auto next = std::min(ab.deliver(), ba.deliver());
        if (!b.open && ba.inFlight.empty() && ab.inFlight.empty())
            break;
        pollfd fds[2] = {{a.in, POLLIN, 0}, {b.in, POLLIN, 0}};
        timespec wait{1, 0};
        if (next != Clock::time_point::max()) {
            const auto left = std::max(Nanos(0), next - Clock::now());
            wait = {time_t(left.count() / 1'000'000'000), long(left.count() % 1'000'000'000)};
        }
        ppoll(fds, 2, &wait, nullptr);
        for (int i = 0; i < 2; ++i) {
            End& end = i == 0 ? a : b;
            Direction& direction = i == 0 ? ab : ba;
            if (!end.open || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = read(end.in, buffer, sizeof buffer);
            if (n > 0) {
                const auto now = Clock::now();
                if (a.written + b.written == 0)
                    firstWrite = now;
                end.wrote(std::size_t(n), now);
                activity(now);
                direction.take(buffer, std::size_t(n));
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                // A pty whose other side is not open reads as EIO: that end just waits.
                if (end.pid < 0)
                    usleep(1000);
                else
                    end.open = false;
            }
        }
    }
    if (const char* statsPath = std::getenv("PACED_LINE_STATS")) {
        const End& sender = a.written >= b.written ? a : b;
        const auto active = std::max(ab.lastDelivery, ba.lastDelivery) - firstWrite;
        if (FILE* out = std::fopen(statsPath, "w")) {
            std::fprintf(out,
                         "active %.4f silent %.4f cycle %.4f answer_left %.4f answer_right %.4f "
                         "bytes_left %zu bytes_right %zu\n",
                         std::chrono::duration<double>(active).count(),
                         std::chrono::duration<double>(silent).count(),
                         medianMs(intervals(sender.answeredAt)), medianMs(a.answers),
                         medianMs(b.answers), a.written, b.written);
            std::fclose(out);
        }
    }
    // Closing the pty at once could take the last answer away before our side has read it.
    if (a.pid < 0)
        sleep(2);
    int status = 0;
    waitpid(b.pid, &status, 0);
    if (a.pid > 0)
        waitpid(a.pid, nullptr, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
