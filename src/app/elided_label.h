#pragma once

#include <QLabel>

namespace travik {

// A one-line label whose text, when wider than the label, ends in an ellipsis and shows whole in
// the label's tooltip (a text that shows whole leaves the tooltip to the label's parents). By
// default it never asks for room for its text, so a new text never moves its neighbours; one that
// asks for its whole text is cut only where its neighbours need the room.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    enum class Room { None, WholeText };
    explicit ElidedLabel(QWidget* parent, Room room = Room::None);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The size that shows the text whole.
    QSize sizeHintFor(const QString& text) const;
    // The text as painted.
    QString shownText() const;
    // Where a text too wide for the label is cut; at its end unless told.
    void setElideMode(Qt::TextElideMode mode);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The indent set on the label; none by default.
    int textIndent() const;
    QRect textRect() const;

    Room room_;
    Qt::TextElideMode elideMode_ = Qt::ElideRight;
};

} // namespace travik
