#pragma once

#include <functional>
#include <vector>

namespace travik {

class ComPort;

// The command that asked for the port: each tells a failed open in its own words and place.
enum class PortOpener { OpenButton, ConnectMenu };

// What the port session needs of the main window.
class PortSessionView {
public:
    // The open/close caption, the lamp and the File menu's Connect and Disconnect items.
    virtual void showPortState(bool open) = 0;
    virtual void tellOpenFailed(PortOpener opener) = 0;
    // The line was lost: the window says so in `language` and the timed send stops.
    virtual void showPortLost(int language) = 0;

protected:
    ~PortSessionView() = default;
};

// The main window's serial line from open to close. Every command that opens, closes or loses
// the line goes through here, so the window always shows the line as it is; whether the port
// is open is asked of the line itself.
class PortSession {
public:
    PortSession(ComPort& port, PortSessionView& view);

    bool isOpen() const;
    // Opens the chosen port unless it is open; a failure is told to the user. True when open.
    bool open(PortOpener opener);
    void close();
    // A write failed: the line is closed as lost, told in `language`.
    void lose(int language);
    // The far end hung up or the device went away: lost as above, and whatever runs on the
    // line stops, in the order it was registered.
    void lineLost(int language);
    void whenLost(std::function<void()> stop);

private:
    ComPort& port_;
    PortSessionView& view_;
    std::vector<std::function<void()>> lossListeners_;
};

} // namespace travik
