#pragma once

#include <QMessageBox>
#include <QPoint>

namespace travik {

// The longest line of a text the windows show; a text from a file can hold a line of megabytes,
// which a box or a label would lay out for minutes.
inline constexpr qsizetype kShownLineLimit = 300;

// The text with every line longer than kShownLineLimit cut to that length by an ellipsis in its
// middle, so that its start and its end both still show.
QString elideLongLines(const QString& text);

// Where a modal box of the main window stands: Left + Width/4, Top + Height/2 unless a handler
// names another place.
QPoint defaultBoxPosition(const QWidget* window);

// Shows a modal box with the confirmation icon at `position` (top left corner) and returns the
// button pressed. A window manager may still move it. Long lines of the text are elided.
QMessageBox::StandardButton showMessageBox(QWidget* window, const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                           QPoint position = QPoint(-1, -1));

} // namespace travik
