#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace travik::test {

// An lrzsz program (rb or sb in YModem mode) at the far end of a pseudo-terminal that socat
// makes and links at devicePath(). The program talks to socat through pipes (a pty directly
// under rb can lose its last ACK when it exits), works in `workDirectory`, and starts only once
// the window has opened the port. A shell keeps socat going for a second after the program has
// ended: socat ends at once when its child dies of a signal, before it has passed on what the
// program wrote last (the CAN of an interrupted transfer).
class LrzszPeer {
public:
    LrzszPeer(const std::string& command, const std::filesystem::path& workDirectory);
    ~LrzszPeer();
    LrzszPeer(const LrzszPeer&) = delete;
    LrzszPeer& operator=(const LrzszPeer&) = delete;

    const std::string& devicePath() const { return link_; }

    // Interrupts the program: lrzsz then cancels the transfer with a run of CAN. False when it
    // has not started or has ended.
    bool interrupt();
    // Waits until socat, and the program under it, have ended.
    bool waitForExit(std::chrono::milliseconds timeout);
    // What socat and the program said on standard error.
    std::string log() const;

private:
    pid_t program() const;

    std::string programName_;
    std::filesystem::path workDirectory_;
    std::string link_;
    pid_t socat_ = -1;
};

} // namespace travik::test
