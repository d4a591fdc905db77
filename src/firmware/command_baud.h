#pragma once

#include "firmware/command_baud_host.h"

#include <memory>
#include <string>

namespace travik {

class PortSession;

// The command baud rate kept in the executable: read at start, shown by the Setup menu's five
// rate items, and changed by rewriting the executable and starting it afresh, on a port closed
// first.
class CommandBaud {
public:
    CommandBaud(PortSession& session, std::unique_ptr<firmware::CommandBaudHost> host);

    // Reads the rate the executable's record holds.
    void load();
    // The rate read at start; a new settings file starts with it.
    const std::string& rate() const { return rate_; }
    // The five items enabled, the one of the rate in force marked.
    void captionMenu();
    // Writes the rate into the executable and starts it afresh; a failure of either is told.
    void setRate(int rate);

private:
    PortSession& session_;
    std::unique_ptr<firmware::CommandBaudHost> host_;
    std::string rate_;
};

} // namespace travik
