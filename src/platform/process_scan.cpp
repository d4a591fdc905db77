#include "platform/process_scan.h"

#include "core/common/fd_io.h"
#include "core/common/unique_fd.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace travik {

namespace {

// The file name of the link's target, less the mark of a replaced or deleted executable
// ("name (deleted)"); empty when the link cannot be read. One system call into a buffer the
// caller keeps: the start scans every process of the machine.
std::string_view executableLinkName(const std::string& exeLink,
                                    std::array<char, PATH_MAX>& buffer) {
    const ssize_t length = ::readlink(exeLink.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || std::size_t(length) >= buffer.size())
        return {};
    std::string_view target(buffer.data(), std::size_t(length));
    target.remove_prefix(target.rfind('/') + 1);
    constexpr std::string_view deleted = " (deleted)";
    if (target.size() > deleted.size() && target.ends_with(deleted))
        target.remove_suffix(deleted.size());
    return target;
}

// The process's command name (at most 15 bytes, as the kernel keeps it).
std::string commandNameIn(const std::string& processDirectory) {
    const UniqueFd fd(::open((processDirectory + "/comm").c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd)
        return {};
    char name[64];
    const ssize_t length = ReadRetrying(fd.get(), name, sizeof name);
    if (length <= 0)
        return {};
    const std::string_view text(name, std::size_t(length));
    return std::string(text.substr(0, text.find('\n')));
}

constexpr const char* kProcRoot = "/proc";

std::string processDirectory(pid_t pid) {
    return std::string(kProcRoot) + "/" + std::to_string(pid);
}

// The executable name of the process whose directory under /proc is `dir`: the file name of
// its executable link, kept in `buffer`, else its command name, kept in `command`.
std::string_view executableNameIn(const std::string& dir, std::array<char, PATH_MAX>& buffer,
                                  std::string& command) {
    if (const std::string_view name = executableLinkName(dir + "/exe", buffer); !name.empty())
        return name;
    command = commandNameIn(dir);
    return command;
}

std::string commandName(pid_t pid) {
    return commandNameIn(processDirectory(pid));
}

} // namespace

std::string processExecutableName(pid_t pid) {
    std::array<char, PATH_MAX> buffer;
    std::string command;
    return std::string(executableNameIn(processDirectory(pid), buffer, command));
}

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

pid_t endFirstProcessNamed(const std::string& name, pid_t self) {
    std::vector<pid_t> pids;
    if (DIR* dir = ::opendir(kProcRoot)) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view file = entry->d_name;
            pid_t pid = 0;
            auto [end, ec] = std::from_chars(file.data(), file.data() + file.size(), pid);
            if (ec == std::errc() && end == file.data() + file.size() && pid > 0)
                pids.push_back(pid);
        }
        ::closedir(dir);
    }
    std::sort(pids.begin(), pids.end());
    std::array<char, PATH_MAX> buffer;
    std::string command;
    for (pid_t pid : pids) {
        if (pid == self || executableNameIn(processDirectory(pid), buffer, command) != name)
            continue;
        ::kill(pid, SIGTERM);
        return pid;
    }
    return 0;
}

} // namespace travik
