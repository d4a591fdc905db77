#pragma once

namespace travik::app {

enum class Sibling {
    First = 1,  // "Travik : 1"
    Second = 2, // "Travik : 2"
};

// What the housekeeping tick reads from the main window and asks of it.
class HousekeepingActions {
public:
    virtual ~HousekeepingActions() = default;

    virtual bool autoStartSecondInstance() const = 0;
    virtual bool openPortAfterStart() const = 0;
    virtual int commandLineMode() const = 0;
    virtual bool portOpen() const = 0;
    virtual bool siblingRunning(Sibling sibling) const = 0;

    // Starts the program's own executable without arguments; it takes the free role.
    virtual void startSibling() = 0;
    // The settings file read again.
    virtual void reloadSettings() = 0;
    // The list rebuild, in this order: begin (a choice shown in the port and rate lists is no
    // longer applied), the port list, the device list, the port remembered chosen, the rate
    // list, the rate remembered chosen, the line settings applied, end (the lamp enabled, a
    // choice in either list applied again).
    virtual void beginListRebuild() = 0;
    virtual void fillPortList() = 0;
    virtual void fillDeviceList() = 0;
    virtual void selectCurrentPort() = 0;
    virtual void fillBaudList() = 0;
    virtual void selectCurrentBaud() = 0;
    virtual void applyPortSettings() = 0;
    virtual void endListRebuild() = 0;
    // The view the HEX view box picks brought to the front.
    virtual void restoreReceiveView() = 0;
    // The about text the start showed taken away again, as the about button does.
    virtual void hideAboutText() = 0;
    // The port opened, as the open button opens it.
    virtual void openPort() = 0;
    // The settings may be written from now on.
    virtual void markSettingsWritable() = 0;
};

} // namespace travik::app
