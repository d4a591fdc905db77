/*
 * Starts a private Xvfb server in a child process and reads its display number from a pipe; the
 * display counts as running once that number has arrived. environment() gives the variables that
 * put a child Qt program on this display, and shownWindows and pressKey run xdotool against it.
 * The destructor terminates and reaps the server.
 */
#include "support/virtual_display.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace travik::test {

VirtualDisplay::VirtualDisplay() {
    int ready[2];
    // Without the pipe no server is started and name_ stays empty, so running() is false.
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    server_ = ::fork();
    if (server_ == 0) {
        // Xvfb writes its display number to this descriptor once it takes clients.
        ::dup2(ready[1], 3);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten",
                 "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ready[1]);
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    // Reads one byte at a time until a newline, end of file, an error, or ten seconds with nothing
    // new; a failed fork skips the loop.
    while (server_ > 0 && ::poll(&wait, 1, 10'000) == 1 && ::read(ready[0], &c, 1) == 1 &&
           c != '\n')
        number += c;
    ::close(ready[0]);
    // An empty number, from a failed start or a timeout, leaves the display not running.
    if (!number.empty())
        name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // A child that started but never reported a number is still terminated and reaped.
    if (server_ <= 0)
        return;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
}

std::vector<std::string> VirtualDisplay::environment() const {
    std::vector<std::string> environment{"DISPLAY=" + name_, "QT_QPA_PLATFORM=xcb"};
    // A sanitized program reports a read of the X11 platform's libraries that is none.
    if (const char* asan = std::getenv("ASAN_OPTIONS"))
        environment.push_back(std::string("ASAN_OPTIONS=") + asan +
                              ":suppressions=" + TRAVIK_FIXTURES_DIR + "/xcb_asan.supp");
    return environment;
}

int VirtualDisplay::shownWindows(const std::string& title) const {
    if (!running())
        return 0;
    const std::string command =
        "DISPLAY=" + name_ + " xdotool search --onlyvisible --name '^" + title + "$' 2>/dev/null";
    FILE* list = ::popen(command.c_str(), "r");
    if (!list)
        return 0;
    int lines = 0;
    // xdotool prints one line per matching window, so newlines are counted.
    for (int c = std::fgetc(list); c != EOF; c = std::fgetc(list))
        lines += c == '\n';
    ::pclose(list);
    return lines;
}

bool VirtualDisplay::pressKey(const std::string& key) const {
    const std::string command = "DISPLAY=" + name_ + " xdotool key " + key + " >/dev/null 2>&1";
    // When the display is not running, short-circuit evaluation keeps the command from being run.
    return running() && std::system(command.c_str()) == 0;
}

} // namespace travik::test
