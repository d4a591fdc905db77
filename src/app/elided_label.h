#pragma once

#include <QLabel>

namespace travik {

// A one-line label that never asks for room for its text: a text wider than the label ends in
// an ellipsis and shows whole in the label's tooltip, so a new text never moves its neighbours.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The text as painted.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace travik
