#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace travik::test {

// An lrzsz program (rb or sb) at the far end of a serial line: socat makes a pseudo-terminal
// for our side and talks to the program through pipes (a pty right under rb can lose its last
// ACK when rb exits). The program starts once our side has opened the pty, so nothing it says
// first is lost, and runs in `directory`, where rb stores what it receives.
class LrzszPeer {
public:
    LrzszPeer(const std::string& command, const std::filesystem::path& directory);
    ~LrzszPeer();
    LrzszPeer(const LrzszPeer&) = delete;
    LrzszPeer& operator=(const LrzszPeer&) = delete;

    // The pty our side opens; it exists once the constructor has returned.
    const std::string& devicePath() const { return devicePath_; }

    // Waits until socat and the program have ended; false at the deadline.
    bool waitForExit(std::chrono::milliseconds timeout);
    // Interrupts the program as a user's Ctrl-C would: lrzsz then cancels on the line. False
    // when the program has not started or has ended.
    bool interrupt();
    // What the program and socat wrote to their standard error.
    std::string log() const;

private:
    pid_t socat_ = -1;
    std::string devicePath_;
    std::filesystem::path logPath_;
};

} // namespace travik::test
