#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace travik::test {

// An X server of the test's own (Xvfb) on which a program shows real windows, and keys pressed
// there as a user presses them (xdotool): for what the offscreen platform cannot do, such as
// closing a program's modal box.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The server runs; name() is its display, ":N".
    bool running() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    // The environment that puts a Qt program's windows on this display.
    std::vector<std::string> environment() const;
    // How many windows titled `title` are shown on the display (a box takes its window's title).
    int shownWindows(const std::string& title) const;
    // Presses the key in the window that has the focus; false when it could not be pressed.
    bool pressKey(const std::string& key) const;

private:
    pid_t server_ = -1;
    std::string name_;
};

} // namespace travik::test
