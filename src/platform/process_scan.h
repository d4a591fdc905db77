#pragma once

#include <string>
#include <sys/types.h>

namespace travik {

// The executable name of a process: the file name of /proc/<pid>/exe, else its comm.
std::string processExecutableName(pid_t pid);

// Whether process `pid` may be a running copy of this program: it runs, and its executable's
// name or its command name is this process's. A process that runs but whose names cannot be
// read (another user's, under a /proc that hides them) may be one.
bool mayRunThisProgram(pid_t pid);

// Walks the processes in ascending pid order and sends SIGTERM to the first one other than
// `self` whose executable name equals `name` exactly (case matters). Returns its pid, or 0 when
// none matched. Failures to read or to signal a process are ignored.
pid_t endFirstProcessNamed(const std::string& name, pid_t self);

} // namespace travik
