#pragma once

#include "core/discovery/serial_device.h"

#include <filesystem>
#include <string>
#include <vector>

namespace travik {

// A COM name the user bound to a device path of their choice.
struct BoundPort {
    int comNumber = 0;
    std::string path;
};

// Gives every serial device a COM number that stays with it across replugs and restarts, as
// the other system did: ttyS<k> is COM<k+1>; any other device takes the lowest free number from
// 3 up, remembered by its identity in the file "com-ports" of the directory given. Numbers stop
// at 256; a device finding none left gets 0.
//
// The file holds one "COM<n> <identity>" per remembered device, and the user may add
// "COM<n> /some/path" lines (one end of a socat pty pair, say): such a port is listed while the
// path exists, and its number is never given to a device. Lines that are neither stay as they
// are and mean nothing. The file is rewritten whole, under an exclusive lock on "com-ports.lock"
// beside it, so that two running copies never hand out one number twice.
class ComPortMap {
public:
    explicit ComPortMap(std::filesystem::path directory);

    // The user's configuration directory of the program.
    static std::filesystem::path defaultDirectory();

    const std::filesystem::path& filePath() const { return file_; }

    // Sets `comNumber` of each device and returns the bound ports whose path exists, ascending.
    // When the directory cannot be written, the numbers hold for this call only.
    std::vector<BoundPort> assign(std::vector<discovery::SerialDevice>& devices) const;

    // The user's bindings as the file holds them now, whether their paths exist or not.
    std::vector<BoundPort> bindings() const;

private:
    std::filesystem::path directory_;
    std::filesystem::path file_;
    std::filesystem::path lock_;
};

} // namespace travik
