/*
 * A custom-drawn three-state box for the send list's rows. paintEvent draws a sunken 16-pixel box,
 * the caption, and either a bold letter or a grey square, all taken from State and Grayed. Mouse
 * press, move and release drive Down, and a release inside the widget or a Space press calls step,
 * which moves to the next row type and emits clicked. placeCaption keeps the caption's rectangle
 * in captionArea_, and paintEvent uses that rectangle for both the text and the focus frame. The
 * focus events keep Focused in step with the real focus and repaint.
 */
#include "terminal/x_check_box.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace travik {

// The widget starts at 18 by 22, the box's own width. StrongFocus lets both Tab and a click give
// it the focus, so Space can step it. The background fills with the Button colour.
TXCheckBox::TXCheckBox(QWidget* parent) : QWidget(parent) {
    resize(18, 22);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

void TXCheckBox::SetCaption(const QString& caption) {
    caption_ = caption;
    placeCaption();
    update();
}

void TXCheckBox::placeCaption() {
    if (caption_.isEmpty())
        return;
    const QFontMetrics metrics(font());
    // This centres the caption's line vertically. For example, a 22-pixel widget with a 13-pixel
    // font line gives a top of 11 - 6 - 1 = 4. The area starts at x 21, just right of the box edge
    // at 18, and is two pixels wider and one taller than the text, so the focus frame clears the
    // letters.
    const int captionTop = height() / 2 - metrics.height() / 2 - 1;
    captionArea_ =
        QRect(21, captionTop, metrics.horizontalAdvance(caption_) + 2, metrics.height() + 1);
}

void TXCheckBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCaption();
}

void TXCheckBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeCaption();
}

void TXCheckBox::SetCheckColor(const QColor& color) {
    checkColor_ = color;
    repaint();
}

void TXCheckBox::SetDown(bool down) {
    if (Down == down)
        return;
    Down = down;
    repaint();
}

// A call that leaves the state as it is emits nothing, unlike SetRowValue. Grayed is left as it
// was.
void TXCheckBox::SetState(CheckBoxState state) {
    if (State == state)
        return;
    State = state;
    repaint();
    emit clicked();
}

void TXCheckBox::SetChecked(bool checked) {
    SetState(checked ? cbChecked : cbUnchecked);
}

void TXCheckBox::SetRowValue(int value) {
    // State and Grayed are set directly, so the one clicked() comes after the whole row type is
    // set. For example, 2 gives State cbChecked with Grayed true, which GetRowValue reads back as
    // 2.
    State = RowValueChecked(value) ? cbChecked : cbUnchecked;
    Grayed = value >= 2;
    update();
    emit clicked();
}

void TXCheckBox::step() {
    // "A", or a box put into cbGrayed through State, goes to "H". "H" goes to grey with State
    // still cbChecked, and grey goes back to "A".
    if (State != cbChecked) {
        State = cbChecked;
        Grayed = false;
    } else if (!Grayed) {
        Grayed = true;
    } else {
        Grayed = false;
        State = cbUnchecked;
    }
    repaint();
    emit clicked();
}

bool TXCheckBox::inside(QPoint at) const {
    return at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
}

void TXCheckBox::paintEvent(QPaintEvent*) {
    const QPalette& pal = palette();
    const QColor face = pal.color(QPalette::Button);
    const int h = height();
    // The box is 16 pixels tall and centred: a 22-pixel widget gives a top of 3 and a bottom of
    // 19.
    const int top = h / 2 - 8;
    const int bottom = top + 16;

    QPainter p(this);
    p.setFont(font());
    p.setPen(QPen(face, 1));
    // A pressed box fills with the face colour, an unpressed one with white.
    p.setBrush(Down ? face : QColor(Qt::white));
    p.drawRect(QRect(QPoint(1, top), QPoint(17, bottom - 1)));

    // Sunken frame.
    auto line = [&p](const QColor& color, QPoint a, QPoint b, QPoint c) {
        p.setPen(QPen(color, 1));
        p.drawLine(a, b);
        p.drawLine(b, c);
    };
    // The outer pair of lines and the inner pair use darker colours on the left and top and
    // lighter ones on the right and bottom, so the box looks sunken.
    line(pal.color(QPalette::Mid), {1, bottom}, {1, top}, {18, top});
    line(pal.color(QPalette::Light), {18, top}, {18, bottom}, {1, bottom});
    line(pal.color(QPalette::Shadow), {2, bottom - 1}, {2, top + 1}, {17, top + 1});
    line(pal.color(QPalette::Midlight), {17, top + 1}, {17, bottom - 1}, {2, bottom - 1});

    // A blank caption (the rows' is one space) leaves no ink: only its focus frame shows.
    if (!caption_.trimmed().isEmpty()) {
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(captionArea_.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, caption_);
    }

    // Either grey flag draws the square. While pressed, the inner area is first filled with the
    // face colour, as a pressed box is.
    if (Grayed || State == cbGrayed) {
        if (Down) {
            p.setPen(face);
            p.setBrush(face);
            p.drawRect(QRect(QPoint(3, top + 2), QPoint(16, bottom - 2)));
        }
        p.setPen(Down ? face : pal.color(QPalette::Midlight));
        p.setBrush(QColor(Qt::gray));
        p.drawRect(QRect(QPoint(4, top + 3), QPoint(14, bottom - 3)));
    } else {
        QFont mark = font();
        mark.setPointSize(8);
        mark.setBold(true);
        p.setFont(mark);
        p.setPen(QPen(checkColor_, 2));
        // Centred in the box: fonts with tall line spacing would set a top-aligned letter on
        // the box's lower edge.
        p.drawText(QRect(3, top + 2, 14, 14), Qt::AlignCenter,
                   State == cbChecked ? QStringLiteral("H") : QStringLiteral("A"));
    }

    if (Focused && !caption_.isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = captionArea_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void TXCheckBox::mousePressEvent(QMouseEvent* event) {
    // Focused is set at once, so the press paints the focus frame without waiting for
    // focusInEvent.
    setFocus(Qt::MouseFocusReason);
    Focused = true;
    QWidget::mousePressEvent(event);
    // The press is the box's own: passed on, the list's viewport would take the focus back.
    event->accept();
    SetDown(true);
}

void TXCheckBox::mouseMoveEvent(QMouseEvent* event) {
    // Qt sends moves with a button held to the widget that took the press.
    if (event->buttons() != Qt::NoButton)
        SetDown(inside(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TXCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the widget only lifts the box; the row type changes only when the release
    // lands inside.
    SetDown(false);
    if (inside(event->position().toPoint()))
        step();
    QWidget::mouseReleaseEvent(event);
}

void TXCheckBox::keyPressEvent(QKeyEvent* event) {
    // The step happens on the press, so each auto-repeated press of a held Space steps once more.
    if (event->key() == Qt::Key_Space) {
        SetDown(true);
        step();
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TXCheckBox::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats as release and press pairs: the box stays down until the real release.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        SetDown(false);
    QWidget::keyReleaseEvent(event);
}

void TXCheckBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Focused follows the widget's real focus, and the immediate repaint shows or hides the
    // caption's focus frame.
    Focused = true;
    repaint();
}

void TXCheckBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Focused = false;
    repaint();
}

} // namespace travik
