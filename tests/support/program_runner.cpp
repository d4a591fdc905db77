/*
 * Runs the program under test as a child process with its own directories, environment and output
 * files. The constructor creates the runtime and config directories inside the temporary data
 * directory. `start` forks, builds the child's environment from the runner's entries, the caller's
 * extra entries and the inherited environment, and records the pid in `running_`. `wait` polls for
 * the child's exit, reaps it and removes it from that list, and `stop` escalates from SIGTERM to
 * SIGKILL. The destructor stops every child that has not yet been reaped.
 */
#include "support/program_runner.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace travik::test {

ProgramRunner::ProgramRunner(std::string executable) : executable_(std::move(executable)) {
    std::filesystem::create_directories(dir_ / "runtime");
    // The XDG base directory rules require the runtime directory to be reachable by its owner only
    // (mode 0700), and Qt warns about a runtime directory with other permissions.
    std::filesystem::permissions(dir_ / "runtime", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(dir_ / "config");
}

ProgramRunner::~ProgramRunner() {
    // The loop walks a copy because `stop` calls `wait`, which erases the pid from `running_`
    // while the loop is still going.
    for (pid_t pid : std::vector<pid_t>(running_))
        stop(pid);
}

pid_t ProgramRunner::start(const std::vector<std::string>& arguments,
                           const std::vector<std::string>& extraEnvironment) {
    std::vector<std::string> own{"XDG_RUNTIME_DIR=" + runtimeDirectory(),
                                 "XDG_CONFIG_HOME=" + configDirectory(),
                                 "QT_QPA_PLATFORM=offscreen"};
    own.insert(own.end(), extraEnvironment.begin(), extraEnvironment.end());
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> env;
    // Only the last entry of each name in `own` is kept, so an extra entry overrides the runner's
    // default. For example, extraEnvironment {"QT_QPA_PLATFORM=xcb"} makes the earlier
    // "QT_QPA_PLATFORM=offscreen" find a later match, so only the xcb entry goes into env.
    for (auto it = own.begin(); it != own.end(); ++it) {
        const auto later = std::find_if(std::next(it), own.end(), [&](const std::string& entry) {
            return nameOf(entry) == nameOf(*it);
        });
        if (later == own.end())
            env.push_back(*it);
    }
    // An inherited variable is added only when no entry of that name was set above, so the
    // runner's and the caller's values win over the test process's own.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string& set) { return nameOf(set) == nameOf(entry); }))
            env.push_back(entry);
    }

    std::vector<std::string> argv{executable_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());

    // The data path is copied into a string before the fork, and the argv and env strings live in
    // vectors the child also holds, so the char pointers given to execve stay valid up to the
    // exec.
    const std::string dataDir = dir_.path().string();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> cargv;
        for (auto& a : argv)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<char*> cenv;
        for (auto& e : env)
            cenv.push_back(e.data());
        cenv.push_back(nullptr);
        // The child exits with 126 if it cannot change directory and with 127 if execve returns,
        // the codes shells use for these failures, so `wait` reports them as the exit status.
        // `_exit` skips the atexit handlers the child inherited from the test process.
        if (chdir(dataDir.c_str()) != 0)
            _exit(126);
        // The file names use the child's own pid, which is the value `fork` returns to the parent,
        // so `standardError(pid)` finds the right file.
        std::string out = dataDir + "/stdout." + std::to_string(getpid());
        std::string err = dataDir + "/stderr." + std::to_string(getpid());
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        execve(executable_.c_str(), cargv.data(), cenv.data());
        _exit(127);
    }
    running_.push_back(pid);
    return pid;
}

ProgramRunner::Exit ProgramRunner::wait(pid_t pid, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        // The WNOHANG poll returns at once while the child runs. The loop retries every 5 ms until
        // the deadline and then returns a default Exit with `exited` false, leaving the pid in
        // `running_`.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            running_.erase(std::remove(running_.begin(), running_.end(), pid), running_.end());
            Exit exit{true, -1};
            if (WIFEXITED(status))
                exit.status = WEXITSTATUS(status);
            else if (WIFSIGNALED(status))
                exit.status = 128 + WTERMSIG(status);
            return exit;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void ProgramRunner::stop(pid_t pid) {
    kill(pid, SIGTERM);
    // SIGTERM gets five seconds before SIGKILL, and the second wait reaps the killed child so it
    // does not stay a zombie.
    if (!wait(pid, std::chrono::seconds(5)).exited) {
        kill(pid, SIGKILL);
        wait(pid, std::chrono::seconds(5));
    }
}

std::string ProgramRunner::standardError(pid_t pid) const {
    return dir_.read("stderr." + std::to_string(pid));
}

} // namespace travik::test
