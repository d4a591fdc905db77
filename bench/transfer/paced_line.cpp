// A serial line between two programs, paced at a line rate (ten bit times a byte, 8N1) and
// delayed by a one-way latency in each direction. Like a UART's receive FIFO, it hands bytes on
// once 14 have arrived or when the line has been idle for four byte times. The left end is a
// program on pipes or a pseudo-terminal that our side opens; the right end is a program on pipes.
//   paced_line <rate> <latency ms> pty:<link path> '<right command>'
//   paced_line <rate> <latency ms> '<left command>' '<right command>'
// Runs until the right program has ended and everything it wrote has been delivered.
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
};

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
    return {fromChild[0], toChild[1], pid};
}

End ptyEnd(const std::string& link) {
    int master = -1, slave = -1;
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
        std::exit(3);
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    unlink(link.c_str());
    if (symlink(name, link.c_str()) != 0)
        std::exit(3);
    fcntl(master, F_SETFL, O_NONBLOCK);
    // The slave stays open here so that our side closing it does not hang up the line.
    return {master, master, -1};
}

// One direction: bytes leave the sender's end one byte time after another and arrive
// `latency` later.
struct Direction {
    Direction(End* from, End* to, Nanos byteTime, Nanos latency)
        : from(from), to(to), byteTime(byteTime), latency(latency) {}

    End* from;
    End* to;
    Nanos byteTime;
    Nanos latency;
    Clock::time_point wireFree{};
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
        return inFlight.empty() ? Clock::time_point::max() : inFlight.front().first;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: paced_line <rate> <latency ms> <left> '<right command>'\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_TIMERSLACK, 1);
    const long rate = std::atol(argv[1]);
    const Nanos latency = std::chrono::milliseconds(std::atol(argv[2]));
    const Nanos byteTime{10'000'000'000LL / rate};
    const std::string left = argv[3];
    End a = left.rfind("pty:", 0) == 0 ? ptyEnd(left.substr(4)) : spawn(left);
    End b = spawn(argv[4]);
    Direction ab{&a, &b, byteTime, latency};
    Direction ba{&b, &a, byteTime, latency};

    unsigned char buffer[65536];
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
            if (n > 0)
                direction.take(buffer, std::size_t(n));
            else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                // A pty whose other side is not open reads as EIO: that end just waits.
                if (end.pid < 0)
                    usleep(1000);
                else
                    end.open = false;
            }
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
