#pragma once

#include <QLineEdit>
#include <QPushButton>

namespace travik {

// A push button as wide as its caption needs. The style's minimum width for text buttons is
// left out, so a row of short captions fits where the designed form placed them.
class FittingButton : public QPushButton {
    Q_OBJECT
public:
    FittingButton(const QString& caption, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A one-line edit as wide as a sample of the longest text it is meant to hold.
class FittingEdit : public QLineEdit {
    Q_OBJECT
public:
    FittingEdit(const QString& widestText, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    QString widestText_;
};

} // namespace travik
