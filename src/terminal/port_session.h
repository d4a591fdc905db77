#pragma once

#include "terminal/terminal_host.h"

#include <functional>
#include <vector>

class QComboBox;

namespace travik {

class ComPort;

// The command that asked for the port: each tells a failed open in its own words and place.
enum class PortOpener { OpenButton, ConnectMenu };

// What the port session needs of the main window beyond the terminal's common part.
class PortSessionView : public virtual TerminalHost {
public:
    // The open/close caption, the lamp and the File menu's Connect and Disconnect items.
    virtual void showPortState(bool open) = 0;
    virtual void tellOpenFailed(PortOpener opener) = 0;
    // The line was lost: the window says so in `language`.
    virtual void showPortLost(int language) = 0;

protected:
    ~PortSessionView() = default;
};

// The main window's serial line from open to close. Every command that opens, closes or loses
// the line goes through here, so the window always shows the line as it is; whether the port
// is open is asked of the line itself, and whether one is chosen of the port list.
class PortSession {
public:
    PortSession(ComPort& port, const QComboBox& portList, PortSessionView& view);

    bool isOpen() const;
    // A port is chosen in the port list.
    bool portChosen() const;
    // Opens the port the line is set to unless it is open; a failure is told to the user in
    // the opener's words. True when open.
    bool open(PortOpener opener);
    // Opens the chosen port unless it is open, as the open button does: with none chosen, the
    // state panel asks for one. True when open.
    bool openChosen();
    // The open button: closes an open port, opens a closed one.
    void toggle();
    void close();
    void closeIfOpen();
    // A write failed: the line is closed as lost, told in `language`.
    void lose(int language);
    // The far end hung up or the device went away: lost as above, and whatever runs on the
    // line stops, in the order it was registered.
    void lineLost(int language);

    // What runs when the line itself is lost (lineLost), in the order registered.
    void whenLost(std::function<void()> stop);
    // What runs whenever the line is closed as lost, by a failed write or by the line.
    void whenClosedAsLost(std::function<void()> stop);
    // What runs after the port was opened or closed, with whether it is open now.
    void whenOpenedOrClosed(std::function<void(bool open)> listener);

private:
    void shown(bool open);

    ComPort& port_;
    const QComboBox& portList_;
    PortSessionView& view_;
    std::vector<std::function<void()>> lossListeners_;
    std::vector<std::function<void()>> closedAsLostListeners_;
    std::vector<std::function<void(bool)>> stateListeners_;
};

} // namespace travik
