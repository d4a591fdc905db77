#include "app/message_box.h"

namespace travik {

QPoint defaultBoxPosition(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {frame.left() + frame.width() / 4, frame.top() + frame.height() / 2};
}

QMessageBox::StandardButton showMessageBox(QWidget* window, const QString& text,
                                           QMessageBox::StandardButtons buttons, QPoint position) {
    QMessageBox box(QMessageBox::Question, window ? window->windowTitle() : QString(), text,
                    buttons, window);
    box.move(position == QPoint(-1, -1) && window ? defaultBoxPosition(window) : position);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace travik
