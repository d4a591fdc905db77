#pragma once

#include "support/temp_dir.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace travik::test {

// Starts the Travik executable as a user would, in a temporary data directory of its own, with
// XDG_RUNTIME_DIR and XDG_CONFIG_HOME inside it and the offscreen platform.
class ProgramRunner {
public:
    explicit ProgramRunner(std::string executable = TRAVIK_EXECUTABLE);
    ~ProgramRunner();

    const TempDir& dataDirectory() const { return dir_; }
    std::string runtimeDirectory() const { return (dir_ / "runtime").string(); }
    std::string configDirectory() const { return (dir_ / "config").string(); }

    // Starts the program with `arguments`; stdout and stderr go to files in the data directory.
    // An entry of `extraEnvironment` replaces the one of the same name.
    pid_t start(const std::vector<std::string>& arguments,
                const std::vector<std::string>& extraEnvironment = {});

    struct Exit {
        bool exited = false; // false: still running at the deadline
        int status = -1;     // exit status, or 128 + signal
    };
    Exit wait(pid_t pid, std::chrono::milliseconds timeout);
    void stop(pid_t pid);

    std::string standardError(pid_t pid) const;

private:
    std::string executable_;
    TempDir dir_;
    std::vector<pid_t> running_;
};

} // namespace travik::test
