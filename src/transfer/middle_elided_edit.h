#pragma once

#include <QLineEdit>

namespace travik {

// A read-only one-line field for a path: a text wider than the field keeps its beginning and
// its end, with an ellipsis in the middle, and shows whole in the tooltip. text() is always the
// whole text.
class MiddleElidedEdit : public QLineEdit {
    Q_OBJECT
public:
    MiddleElidedEdit(const QString& text, QWidget* parent);

    // The text as painted.
    QString shownText() const;
    // The width the field has for its text.
    int textRoom() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshToolTip();
    QRect textRect() const;
};

} // namespace travik
