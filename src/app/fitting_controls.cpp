/*
 * Sizes a button to its caption plus the style's margin and frame, and an edit to a sample text in
 * place of Qt's default width; heights stay Qt's own.
 */
#include "app/fitting_controls.h"

#include <QStyle>
#include <QStyleOptionButton>

namespace travik {

FittingButton::FittingButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {}

QSize FittingButton::sizeHint() const {
    // The button is polished first, so the style and font the metrics read are the final ones.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
    // The margin is added once and the frame once per side: a margin of 6 and a frame of 2 give 10
    // pixels beyond the caption.
    const int margins = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                        2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    return {caption.width() + margins, QPushButton::sizeHint().height()};
}

FittingEdit::FittingEdit(const QString& widestText, QWidget* parent)
    : QLineEdit(parent), widestText_(widestText) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize FittingEdit::sizeHint() const {
    // The edit's own hint makes room for 17 x; this one for the sample instead.
    const QSize own = QLineEdit::sizeHint();
    const int sample = fontMetrics().horizontalAdvance(widestText_);
    return {own.width() - 17 * fontMetrics().horizontalAdvance(u'x') + sample, own.height()};
}

} // namespace travik
