/*
 * Paints a one-line label's text cut to the room right of its indent, using Qt's elision in the
 * chosen mode, and shows the whole text as a tooltip when it is cut. Size hints count only
 * margins, indent and line height, unless Room::WholeText adds the text's own width.
 */
#include "app/elided_label.h"

#include "platform/plain_tool_tip.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>
#include <algorithm>

namespace travik {

ElidedLabel::ElidedLabel(QWidget* parent, Room room) : QLabel(parent), room_(room) {
    // With Room::None the width hint is ignored, so layouts give the label whatever width is free.
    setSizePolicy(room == Room::None ? QSizePolicy::Ignored : QSizePolicy::Preferred,
                  QSizePolicy::Fixed);
    setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::sizeHint() const {
    return room_ == Room::WholeText ? sizeHintFor(text()) : minimumSizeHint();
}

QSize ElidedLabel::sizeHintFor(const QString& text) const {
    // Rounded up: a text is elided as soon as its fractional width exceeds the room.
    QSize hint = minimumSizeHint();
    hint.rwidth() += qCeil(QFontMetricsF(font()).horizontalAdvance(text));
    return hint;
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return {m.left() + textIndent() + m.right(), fontMetrics().height() + m.top() + m.bottom()};
}

int ElidedLabel::textIndent() const {
    // A negative indent, which is QLabel's default of -1, counts here as no indent.
    return std::max(indent(), 0);
}

QRect ElidedLabel::textRect() const {
    return contentsRect().adjusted(textIndent(), 0, 0, 0);
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), elideMode_, textRect().width());
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    elideMode_ = mode;
    update();
}

bool ElidedLabel::event(QEvent* event) {
    // This applies only when the label has no tooltip of its own and the text is cut; otherwise
    // the event goes on to QLabel.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(text()),
                           this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

} // namespace travik
