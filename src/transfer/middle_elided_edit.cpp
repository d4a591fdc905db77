/*
 * A read-only line edit that shows a text too wide for it cut in the middle with an ellipsis, and
 * offers the whole text as a tooltip. shownText elides to the width of the text area; painting
 * leaves everything to QLineEdit whenever the whole text fits. The tooltip is worked out again on
 * each text change and each resize, since either can change whether the text fits.
 */
#include "transfer/middle_elided_edit.h"

#include "platform/plain_tool_tip.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace travik {

MiddleElidedEdit::MiddleElidedEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setReadOnly(true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        setCursorPosition(0);
        refreshToolTip();
    });
}

void MiddleElidedEdit::refreshToolTip() {
    // The tooltip is empty whenever the whole text shows.
    setToolTip(shownText() != text() ? plainToolTip(text()) : QString());
}

void MiddleElidedEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    refreshToolTip();
}

QRect MiddleElidedEdit::textRect() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // QLineEdit's own margin inside the contents, 2 pixels a side, as it paints.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

int MiddleElidedEdit::textRoom() const {
    return textRect().width();
}

QString MiddleElidedEdit::shownText() const {
    // The text keeps its start and end and loses its middle, e.g. both ends of a long path.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRoom());
}

void MiddleElidedEdit::paintEvent(QPaintEvent* event) {
    const QString shown = shownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Only the frame panel and the cut text are drawn here, so no cursor or selection is painted
    // while the text is cut.
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

} // namespace travik
