#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace travik {

// The send list's row type box: a bold "A" (text row), a bold "H" (HEX row) or a grey square
// (row not sent). A click released on the box or the Space key steps it through the three;
// every change, and every SetRowValue, emits clicked() once the whole state is set.
class TXCheckBox : public QWidget {
    Q_OBJECT
public:
    enum CheckBoxState { cbUnchecked, cbChecked, cbGrayed };

    explicit TXCheckBox(QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    void SetCheckColor(const QColor& color);
    bool GetChecked() const { return State == cbChecked; }
    void SetChecked(bool checked);
    void SetDown(bool down);
    void SetState(CheckBoxState state);

    // Puts the box into a row type: 0 "A", 1 "H", 2 or more grey. Emits clicked() even when
    // the type stays.
    void SetRowValue(int value);
    // Whether a box of that row type is checked: "H" and grey are.
    static bool RowValueChecked(int value) { return value != 0; }
    // 2 for grey, else 0 "A" or 1 "H" (a box set to cbGrayed through State gives 2 as well).
    int GetRowValue() const { return Grayed ? 2 : static_cast<int>(State); }

    bool Down = false;
    CheckBoxState State = cbUnchecked;
    bool Focused = false;
    bool Grayed = false;
    int RowIndex = 0;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // "A" -> "H" -> grey -> "A".
    void step();
    // The edges count as inside.
    bool inside(QPoint at) const;
    // Where the caption stands, and the focus frame around it. Measured when the caption, the
    // font or the height changes rather than in every paint: a list shows dozens of boxes.
    void placeCaption();

    QString caption_;
    QRect captionArea_;
    QColor checkColor_ = Qt::black;
};

} // namespace travik
