/*
 * Starts an lrzsz program under socat on a pseudo-terminal and tears it down again. The
 * constructor forks socat with its standard error in peer.log inside the work directory, then
 * waits up to 10 s for the pty link. program() finds the lrzsz process by its name and by finding
 * socat among its ancestors in /proc, and interrupt() signals that process. waitForExit() reaps
 * socat and clears socat_, so a destructor that runs later does nothing; otherwise the destructor
 * kills the program and then socat.
 */
#include "lrzsz_peer.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace travik::test {

namespace {

constexpr std::chrono::milliseconds kPoll{5};

// The parent process id from /proc/<pid>/stat, -1 when it cannot be read.
pid_t parentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return -1;
    // The name in parentheses may hold blanks; the fields after it are fixed.
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    // close + 2 skips the parenthesis and the blank after it, so the state comes first and the
    // parent id second.
    std::istringstream rest(line.substr(close + 2));
    char state = 0;
    pid_t parent = -1;
    rest >> state >> parent;
    return parent;
}

std::string nameOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

// The program name is the command's first word, so "rb --ymodem" gives "rb", which program()
// compares with each /proc/<pid>/comm.
LrzszPeer::LrzszPeer(const std::string& command, const std::filesystem::path& workDirectory)
    : programName_(command.substr(0, command.find(' '))), workDirectory_(workDirectory),
      link_((workDirectory / "tty").string()) {
    const std::string pty = "pty,raw,echo=0,wait-slave,link=" + link_;
    const std::string exec = "SYSTEM:" + command + "; sleep 1,pipes";
    const std::string logPath = (workDirectory / "peer.log").string();
    socat_ = fork();
    if (socat_ == 0) {
        // The exit codes follow the shell's: 126 when the work directory cannot be entered, 127
        // when socat cannot be run.
        if (chdir(workDirectory.c_str()) != 0)
            _exit(126);
        const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(log, 2);
        execlp("socat", "socat", pty.c_str(), exec.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The constructor returns after 10 s even if the link has not appeared.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(link_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
}

LrzszPeer::~LrzszPeer() {
    if (socat_ <= 0)
        return;
    if (const pid_t child = program(); child > 0)
        kill(child, SIGKILL);
    kill(socat_, SIGTERM);
    // If socat outlives the 5 s, SIGKILL and a blocking waitpid follow, so no zombie is left.
    if (!waitForExit(std::chrono::seconds(5))) {
        kill(socat_, SIGKILL);
        waitpid(socat_, nullptr, 0);
    }
}

pid_t LrzszPeer::program() const {
    pid_t found = -1;
    if (DIR* procs = opendir("/proc")) {
        while (dirent* entry = readdir(procs)) {
            const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
            if (pid <= 0 || nameOf(pid) != programName_)
                continue;
            // Under socat's shell.
            pid_t up = parentOf(pid);
            // Starting from the parent, up to three more ancestors are checked for socat, which
            // covers the shell that socat runs the command in.
            for (int depth = 0; depth < 3 && up > 0 && up != socat_; ++depth)
                up = parentOf(up);
            if (up == socat_) {
                found = pid;
                break;
            }
        }
        closedir(procs);
    }
    return found;
}

bool LrzszPeer::interrupt() {
    const pid_t child = program();
    return child > 0 && kill(child, SIGINT) == 0;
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
        std::this_thread::sleep_for(kPoll);
    }
}

std::string LrzszPeer::log() const {
    std::ifstream file(workDirectory_ / "peer.log");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace travik::test
