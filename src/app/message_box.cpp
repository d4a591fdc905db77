/*
 * Shows modal question boxes whose overlong lines are cut in their middle, placed by default at a
 * quarter of the window's width and half its height.
 */
#include "app/message_box.h"

namespace travik {

namespace {

void appendElided(QStringView line, QString& out) {
    if (line.size() <= kShownLineLimit) {
        out += line;
        return;
    }
    // With a limit of 300, the head keeps 149 characters and the tail keeps 150, so with the
    // ellipsis the line is 300 long. For a 1000-character line, tailStart is 850.
    qsizetype headSize = (kShownLineLimit - 1) / 2;
    qsizetype tailStart = line.size() - (kShownLineLimit - 1 - headSize);
    // A character outside the BMP is never split in half.
    if (line[headSize - 1].isHighSurrogate())
        --headSize;
    if (line[tailStart].isLowSurrogate())
        ++tailStart;
    out += line.first(headSize);
    out += QChar(0x2026);
    out += line.sliced(tailStart);
}

} // namespace

QString elideLongLines(const QString& text) {
    // A text no longer than the limit cannot hold a longer line, so it comes back unchanged.
    if (text.size() <= kShownLineLimit)
        return text;
    QString result;
    bool first = true;
    for (QStringView line : QStringView(text).tokenize(u'\n')) {
        if (!first)
            result += u'\n';
        first = false;
        // A trailing carriage return is kept out of the elision and put back afterwards, so CRLF
        // line ends survive.
        const bool crLf = line.endsWith(u'\r');
        appendElided(crLf ? line.chopped(1) : line, result);
        if (crLf)
            result += u'\r';
    }
    return result;
}

QPoint defaultBoxPosition(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {frame.left() + frame.width() / 4, frame.top() + frame.height() / 2};
}

QMessageBox::StandardButton showMessageBox(QWidget* window, const QString& text,
                                           QMessageBox::StandardButtons buttons, QPoint position) {
    QMessageBox box(QMessageBox::Question, window ? window->windowTitle() : QString(),
                    elideLongLines(text), buttons, window);
    // (-1,-1) means no place was named. Without a window, even that value is used as it stands.
    box.move(position == QPoint(-1, -1) && window ? defaultBoxPosition(window) : position);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace travik
