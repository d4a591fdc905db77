#pragma once

namespace travik {

class TForm1;
class WindowLayout;

// The start-up sequence, run once when the main window is first shown.
class StartupSequence {
public:
    StartupSequence(TForm1& form, WindowLayout& layout) : form_(form), layout_(layout) {}

    void run();

private:
    TForm1& form_;
    WindowLayout& layout_;
};

} // namespace travik
