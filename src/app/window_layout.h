#pragma once

namespace travik {

class DeviceArea;
class SettingsFile;
class TForm1;

// The layout rules of the main window: what a new size shows of the device area, and the
// width of the multi-string panel.
class WindowLayout {
public:
    WindowLayout(TForm1& form, SettingsFile& settingsFile, DeviceArea& devices)
        : form_(form), settingsFile_(settingsFile), devices_(devices) {}

    // The window took a new size: it is saved, and a wide window shows the notices beside a
    // narrow device text.
    void resized();
    // View > the multi-string panel shown or hidden.
    void toggleListPanel();
    // Gives the multi-string panel this width; the receive area takes the rest.
    void setListPanelWidth(int width);

private:
    TForm1& form_;
    SettingsFile& settingsFile_;
    DeviceArea& devices_;
};

} // namespace travik
