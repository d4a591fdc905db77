#pragma once

namespace travik {

class AboutArea;
class DeviceArea;
class TForm1;
class WindowLayout;

// The start-up sequence, run once when the main window is first shown.
class StartupSequence {
public:
    StartupSequence(TForm1& form, WindowLayout& layout, DeviceArea& devices, AboutArea& about)
        : form_(form), layout_(layout), devices_(devices), about_(about) {}

    void run();

private:
    TForm1& form_;
    WindowLayout& layout_;
    DeviceArea& devices_;
    AboutArea& about_;
};

} // namespace travik
