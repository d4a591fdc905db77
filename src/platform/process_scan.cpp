#include "platform/process_scan.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace travik {

std::string processExecutableName(pid_t pid, const std::filesystem::path& procRoot) {
    const auto dir = procRoot / std::to_string(pid);
    std::error_code error;
    auto exe = std::filesystem::read_symlink(dir / "exe", error);
    if (!error && !exe.empty()) {
        std::string name = exe.filename().string();
        // A replaced or deleted executable shows as "name (deleted)".
        const std::string deleted = " (deleted)";
        if (name.size() > deleted.size() && name.ends_with(deleted))
            name.resize(name.size() - deleted.size());
        return name;
    }
    std::ifstream comm(dir / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

namespace {

std::string commandName(pid_t pid) {
    std::ifstream comm(std::filesystem::path("/proc") / std::to_string(pid) / "comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

bool mayRunThisProgram(pid_t pid) {
    if (::kill(pid, 0) != 0 && errno == ESRCH)
        return false;
    const std::string executable = processExecutableName(pid);
    const std::string command = commandName(pid);
    if (executable.empty() && command.empty())
        return true;
    const pid_t self = ::getpid();
    return executable == processExecutableName(self) || command == commandName(self);
}

pid_t endFirstProcessNamed(const std::string& name, pid_t self,
                           const std::filesystem::path& procRoot) {
    std::vector<pid_t> pids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(procRoot, error)) {
        const std::string file = entry.path().filename().string();
        pid_t pid = 0;
        auto [end, ec] = std::from_chars(file.data(), file.data() + file.size(), pid);
        if (ec == std::errc() && end == file.data() + file.size() && pid > 0)
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    for (pid_t pid : pids) {
        if (pid == self || processExecutableName(pid, procRoot) != name)
            continue;
        ::kill(pid, SIGTERM);
        return pid;
    }
    return 0;
}

} // namespace travik
