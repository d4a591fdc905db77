/*
 * Thin wrappers over the stack. layOver inserts the panel at the current index, which pushes the
 * front panel one place behind it.
 */
#include "app/receive_area.h"

#include <QStackedWidget>

namespace travik {

void ReceiveArea::bringForward(QWidget& panel) {
    stack_.setCurrentWidget(&panel);
}

void ReceiveArea::layOver(QWidget& panel) {
    stack_.insertWidget(stack_.currentIndex(), &panel);
    stack_.setCurrentWidget(&panel);
}

void ReceiveArea::takeAway(QWidget& panel) {
    stack_.removeWidget(&panel);
}

} // namespace travik
