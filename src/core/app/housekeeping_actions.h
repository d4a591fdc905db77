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
    // ReadConfigFile.
    virtual void reloadSettings() = 0;
    // The list rebuild, in this order: begin (PortListReady and BaudListReady cleared),
    // FillPortList, FillDeviceList, SelectCurrentPort, FillBaudList, SelectCurrentBaud,
    // ApplyPortSettings, end (ComLed1 enabled, both lists ready).
    virtual void beginListRebuild() = 0;
    virtual void fillPortList() = 0;
    virtual void fillDeviceList() = 0;
    virtual void selectCurrentPort() = 0;
    virtual void fillBaudList() = 0;
    virtual void selectCurrentBaud() = 0;
    virtual void applyPortSettings() = 0;
    virtual void endListRebuild() = 0;
    // Brings the HEX view to the front when CheckBoxM300 is checked, else the text view.
    virtual void restoreReceiveView() = 0;
    // The click of ButtonM101 that takes away the about text the start showed.
    virtual void hideAboutText() = 0;
    // The click of ButtonM200 that opens the port.
    virtual void openPort() = 0;
    // ConfigReady = 1.
    virtual void markSettingsWritable() = 0;
};

} // namespace travik::app
