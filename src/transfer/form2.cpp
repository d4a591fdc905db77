#include "transfer/form2.h"

#include "app/qt_text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace travik {

namespace {

template <class T> T* placed(T* widget, const char* name, int x, int y, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QLabel* label(QWidget* parent, const char* name, const char* text, int x, int y, int width) {
    return placed(new QLabel(QString::fromUtf8(text), parent), name, x, y, width, 13);
}

// The width a line edit has for its text: inside its frame and QLineEdit's own margin of 2
// pixels a side.
int textRoom(const QLineEdit* edit) {
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    return edit->width() - 2 * frame - 4 - margins.left() - margins.right();
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* e = placed(new QLineEdit(QString::fromLatin1(name), parent), name, x, y, width, 21);
    e->setReadOnly(true);
    // A text longer than the field (the English status texts in a face wider than the designed
    // one, a long name from the far end) shows its beginning there and whole in the tooltip.
    QObject::connect(e, &QLineEdit::textChanged, e, [e](const QString& text) {
        e->setCursorPosition(0);
        e->setToolTip(e->fontMetrics().horizontalAdvance(text) > textRoom(e) ? plainToolTip(text)
                                                                             : QString());
    });
    return e;
}

void setIf(QLineEdit* edit, const std::optional<std::string>& text) {
    if (text)
        edit->setText(qtText(*text));
}

} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QString::fromUtf8("文件传输 "));
    setFixedSize(519, 269);
    QFont designFont(QStringLiteral("Tahoma"));
    designFont.setPixelSize(11);
    setFont(designFont);

    Label1 = label(this, "Label1", "正在发送:", 16, 8, 52);
    Edit1 = edit(this, "Edit1", 82, 8, 415);
    Label2 = label(this, "Label2", "数据包:", 16, 48, 40);
    Edit2 = edit(this, "Edit2", 82, 48, 87);
    Label3 = label(this, "Label3", "错误检查:", 192, 48, 52);
    Edit3 = edit(this, "Edit3", 262, 45, 75);
    Label4 = label(this, "Label4", "文件大小:", 352, 48, 52);
    Edit4 = edit(this, "Edit4", 410, 45, 87);
    Label5 = label(this, "Label5", "重试次数:", 16, 96, 52);
    Edit5 = edit(this, "Edit5", 82, 93, 87);
    Label6 = label(this, "Label6", "重试总次数:", 192, 96, 64);
    Edit6 = edit(this, "Edit6", 262, 93, 75);
    Label7 = label(this, "Label7", "文件数:", 352, 96, 40);
    Edit7 = edit(this, "Edit7", 410, 93, 87);
    Label8 = label(this, "Label8", "上一错误:", 16, 136, 52);
    Edit8 = edit(this, "Edit8", 82, 133, 415);
    Label9 = label(this, "Label9", "传输进度:", 16, 180, 52);
    ProgressBar1 = placed(new QProgressBar(this), "ProgressBar1", 82, 180, 295, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::StrongFocus);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { background: white; border: 1px solid gray; }"
                       "QProgressBar::chunk { background: lime; }"));
    Edit9 = edit(this, "Edit9", 399, 177, 98);
    Button1 =
        placed(new QPushButton(QString::fromUtf8("取消传输"), this), "Button1", 399, 216, 75, 25);
    Label10 = label(this, "Label10", "传输状态:", 16, 221, 52);
    Edit10 = edit(this, "Edit10", 82, 218, 295);
    // The labels are as wide as their text needs in the font there is.
    for (QLabel* l : findChildren<QLabel*>())
        l->adjustSize();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(300);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    Timer1->start();
}

void TForm2::Button1Click() {
    close();
}

void TForm2::Timer1Timer() {
    if (!progress)
        return;
    const transfer::Form2Refresh r = transfer::refreshForm2(progress());
    if (r.progressBar)
        ProgressBar1->setValue(*r.progressBar);
    setIf(Edit1, r.edit1);
    setIf(Edit2, r.edit2);
    setIf(Edit4, r.edit4);
    setIf(Edit5, r.edit5);
    setIf(Edit6, r.edit6);
    setIf(Edit8, r.edit8);
    setIf(Edit9, r.edit9);
    setIf(Edit10, r.edit10);
    if (r.sendCompleted) {
        Timer1->stop();
        Timer2->start();
        Form2AutoCloseTicks = 0;
    }
}

void TForm2::Timer2Timer() {
    ++Form2AutoCloseTicks;
    if (Form2AutoCloseTicks > 5) {
        Form2AutoCloseTicks = 0;
        close();
        Timer2->stop();
    }
}

void TForm2::FormShow() {
    ProgressBar1->setFocus();
}

void TForm2::FormClose() {
    if (closing)
        closing();
    ProgressBar1->setValue(0);
    Timer1->stop();
}

void TForm2::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

} // namespace travik
