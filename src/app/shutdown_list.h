#pragma once

#include <functional>
#include <vector>

class QObject;

namespace travik {

// Work that must stop before the main window goes away (timers of other threads, workers).
class ShutdownList {
public:
    void add(std::function<void()> stop);
    // The window's timers stop, then the work added, in reverse order of adding; only the
    // first call does anything.
    void run(QObject& window);

private:
    std::vector<std::function<void()>> stops_;
    bool done_ = false;
};

} // namespace travik
