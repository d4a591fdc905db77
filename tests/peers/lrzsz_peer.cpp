#include "lrzsz_peer.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace travik::test {

namespace {

using namespace std::chrono_literals;

// The children of a process, from /proc.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child; in >> child;)
        children.push_back(child);
    return children;
}

// Every process below pid, the deepest last.
std::vector<pid_t> descendantsOf(pid_t pid) {
    std::vector<pid_t> all = childrenOf(pid);
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (const pid_t child : childrenOf(all[i]))
            all.push_back(child);
    }
    return all;
}

} // namespace

LrzszPeer::LrzszPeer(const std::string& command, const std::filesystem::path& directory)
    : devicePath_((directory / ".peer-tty").string()), logPath_(directory / ".peer-log") {
    const std::string pty = "PTY,link=" + devicePath_ + ",raw,echo=0,wait-slave";
    // Through a shell that ends well whatever the program's status: socat drops what is still
    // in the pipe when its child fails, and an interrupted program fails after its cancel.
    const std::string exec = "SYSTEM:" + command + "; true,pipes";
    socat_ = fork();
    if (socat_ < 0)
        throw std::runtime_error("fork failed");
    if (socat_ == 0) {
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        const int log = open(logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, STDERR_FILENO);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        execlp("socat", "socat", pty.c_str(), exec.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(devicePath_)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("socat made no pty: " + log());
        std::this_thread::sleep_for(2ms);
    }
}

LrzszPeer::~LrzszPeer() {
    if (socat_ <= 0)
        return;
    for (const pid_t child : descendantsOf(socat_))
        kill(child, SIGKILL);
    kill(socat_, SIGKILL);
    waitpid(socat_, nullptr, 0);
}

bool LrzszPeer::waitForExit(std::chrono::milliseconds timeout) {
    if (socat_ <= 0)
        return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (waitpid(socat_, nullptr, WNOHANG) == socat_) {
            socat_ = -1;
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
}

bool LrzszPeer::interrupt() {
    if (socat_ <= 0)
        return false;
    // socat, the shell that runs the command, the program: the program is the deepest.
    const std::vector<pid_t> below = descendantsOf(socat_);
    return below.size() >= 2 && kill(below.back(), SIGINT) == 0;
}

std::string LrzszPeer::log() const {
    std::ifstream in(logPath_);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace travik::test
