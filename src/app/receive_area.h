#pragma once

class QStackedWidget;
class QWidget;

namespace travik {

// The receive area's stack. The reception brings its own two views forward; the window's panels
// that lie over them, the device list and the about text, are brought forward and taken away
// here, and nowhere else.
class ReceiveArea {
public:
    explicit ReceiveArea(QStackedWidget& stack) : stack_(stack) {}

    // A panel of the stack in front.
    void bringForward(QWidget& panel);
    // A panel laid just over the one in front, and in front itself; taken away, the one it lay
    // over is in front again.
    void layOver(QWidget& panel);
    void takeAway(QWidget& panel);

private:
    QStackedWidget& stack_;
};

} // namespace travik
