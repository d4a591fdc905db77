#pragma once

#include <QMessageBox>
#include <QPoint>

namespace travik {

// Where a modal box of the main window stands: Left + Width/4, Top + Height/2 unless a handler
// names another place.
QPoint defaultBoxPosition(const QWidget* window);

// Shows a modal box with the confirmation icon at `position` (top left corner) and returns the
// button pressed. A window manager may still move it.
QMessageBox::StandardButton showMessageBox(QWidget* window, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QPoint position = QPoint(-1, -1));

} // namespace travik
