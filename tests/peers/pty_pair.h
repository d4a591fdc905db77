#pragma once

#include <chrono>
#include <string>

namespace travik::test {

// A pseudo-terminal pair standing in for a serial cable: the program opens devicePath(), the
// test plays the far end through the master side. Both ends are raw before the first byte.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& devicePath() const { return devicePath_; }
    int masterFd() const { return master_; }

    // Writes every byte to the far end, waiting for room as needed.
    void write(const std::string& bytes);
    // Reads until `count` bytes arrived or `timeout` passed; returns what arrived.
    std::string read(std::size_t count, std::chrono::milliseconds timeout);
    // Everything that arrives until the line stays quiet for `quiet`.
    std::string readUntilQuiet(std::chrono::milliseconds quiet);

    // The far end hangs up: the device side sees EOF / hang-up.
    void closeFarEnd();

private:
    int master_ = -1;
    int slave_ = -1;
    std::string devicePath_;
};

} // namespace travik::test
