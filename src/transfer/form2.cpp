/*
 * Builds the transfer progress window: captions, read-only fields, a progress bar, a button and
 * two timers. Timer1, every 30 ms, reads the counters through the `progress` callback and turns
 * them into field texts with refreshForm2. When a send completes, it hands over to Timer2, which
 * closes the window a moment later. Each field change and each layout request rearranges the shown
 * window, so fields and window grow to fit their texts; hiding forgets the grown widths. Every
 * close, by button, timer or caller, runs `closing`, empties the bar and stops the refresh.
 */
#include "transfer/form2.h"

#include "platform/qt_text.h"
#include "transfer/middle_elided_edit.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtMath>
#include <algorithm>

namespace travik {

namespace {

// Returns the same pointer, so a widget can be created and named in one expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Captions are read as UTF-8 because they hold Chinese text.
QLabel* label(QWidget* parent, const char* name, const char* text) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

// The field starts with its own object name as text, until the first setText replaces it.
QLineEdit* edit(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(QString::fromLatin1(name), parent), name);
    e->setReadOnly(true);
    // setText leaves the cursor at the end; moving it back to 0 keeps the start of a text wider
    // than the field in view.
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { e->setCursorPosition(0); });
    return e;
}

// Width of the frame and QLineEdit's own margin of 2 pixels a side, and of the cursor, which a
// field keeps room for after its text.
int chromeOf(const QLineEdit* edit) {
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const QMargins margins = edit->textMargins();
    // For example, a frame of 1 pixel and no text margins give 2 + 4 + 0 + 1 = 7 pixels.
    return 2 * frame + 4 + margins.left() + margins.right() + 1;
}

// Widest size hint of the widgets, or 0 for an empty list.
int widestOf(std::initializer_list<const QWidget*> widgets) {
    int widest = 0;
    for (const QWidget* w : widgets)
        widest = std::max(widest, w->sizeHint().width());
    return widest;
}

void setIf(QLineEdit* edit, const std::optional<std::string>& text) {
    // An empty optional leaves the field's current text as it is.
    if (text)
        edit->setText(qtText(*text));
}

} // namespace

// The window keeps its designed fixed size until it is first shown, because arrange does nothing
// while it is hidden.
TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QString::fromUtf8("文件传输 "));
    QFont designFont(QStringLiteral("Tahoma"));
    // A pixel size, not a point size, keeps the captions in scale with the designed pixel
    // coordinates.
    designFont.setPixelSize(11);
    setFont(designFont);

    Label1 = label(this, "Label1", "正在发送:");
    Edit1 = named(new MiddleElidedEdit(QStringLiteral("Edit1"), this), "Edit1");
    Label2 = label(this, "Label2", "数据包:");
    Edit2 = edit(this, "Edit2");
    Label3 = label(this, "Label3", "错误检查:");
    Edit3 = edit(this, "Edit3");
    Label4 = label(this, "Label4", "文件大小:");
    Edit4 = edit(this, "Edit4");
    Label5 = label(this, "Label5", "重试次数:");
    Edit5 = edit(this, "Edit5");
    Label6 = label(this, "Label6", "重试总次数:");
    Edit6 = edit(this, "Edit6");
    Label7 = label(this, "Label7", "文件数:");
    Edit7 = edit(this, "Edit7");
    Label8 = label(this, "Label8", "上一错误:");
    Edit8 = edit(this, "Edit8");
    Label9 = label(this, "Label9", "传输进度:");
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFocusPolicy(Qt::StrongFocus);
    ProgressBar1->setStyleSheet(
        QStringLiteral("QProgressBar { background: white; border: 1px solid gray; }"
                       "QProgressBar::chunk { background: lime; }"));
    Edit9 = edit(this, "Edit9");
    Button1 = named(new QPushButton(QString::fromUtf8("取消传输"), this), "Button1");
    Label10 = label(this, "Label10", "传输状态:");
    Edit10 = edit(this, "Edit10");
    for (QLineEdit* e : {Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10})
        connect(e, &QLineEdit::textChanged, this, &TForm2::arrange);
    setFixedSize(kDesignedWidth, kDesignedHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(300);

    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &TForm2::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
    // The refresh runs from construction on; without a `progress` callback, each tick returns at
    // once.
    Timer1->start();
}

// The width is the largest of the width held so far, the designed width, and the text plus chrome,
// so it only grows until the window hides. Example: designed 87 and text 100 px with 7 px of
// chrome give 107; a later text of 50 px still gets 107.
int TForm2::fieldWidth(QLineEdit* edit, int designed) {
    const int text = qCeil(QFontMetricsF(edit->font()).horizontalAdvance(edit->text()));
    int& width = grownWidths_[edit];
    width = std::max({width, designed, text + chromeOf(edit)});
    return width;
}

// The designed places, each column moved right by what the fields and labels before it grew.
// Fields of one column share its width; the right-hand fields end together, and the window
// keeps its designed margins around them.
void TForm2::arrange() {
    // Shown, the window is arranged afresh: most runs never show it, and measuring its captions
    // loads glyphs from a large Chinese face that would stay in memory for nothing.
    if (!isVisible())
        return;
    // Captions can change, so every label is first sized to its hint.
    for (QLabel* l : findChildren<QLabel*>())
        l->resize(l->sizeHint());
    constexpr int labelGap = 8;
    // The field column starts at 82, or further right when a label needs it: a label 70 px wide
    // gives 16 + 70 + 8 = 94.
    const int x1 =
        std::max(82, 16 + widestOf({Label1, Label2, Label5, Label8, Label9, Label10}) + labelGap);
    const int wA = std::max(fieldWidth(Edit2, 87), fieldWidth(Edit5, 87));
    const int xLabelB = x1 + wA + 23;
    const int xB = xLabelB + std::max(70, widestOf({Label3, Label6}) + labelGap);
    const int wB = std::max(fieldWidth(Edit3, 75), fieldWidth(Edit6, 75));
    const int xLabelC = xB + wB + 15;
    const int xC = xLabelC + std::max(58, widestOf({Label4, Label7}) + labelGap);
    const int wC = std::max(fieldWidth(Edit4, 87), fieldWidth(Edit7, 87));
    // The progress bar and the state field share one width, and the column holding Edit9 and the
    // button starts 22 px past them.
    const int wBar = fieldWidth(Edit10, 295);
    const int xD = x1 + wBar + 22;
    const QSize button = Button1->sizeHint().expandedTo(QSize(75, 25));
    const int wD = std::max(fieldWidth(Edit9, 98), button.width());
    // With nothing grown, x1 + 415 = 497, and 497 + 22 gives the designed width of 519.
    const int right = std::max({xC + wC, xD + wD, x1 + fieldWidth(Edit8, 415), x1 + 415});

    Label1->move(16, 8);
    Edit1->setGeometry(x1, 8, right - x1, 21);
    Label2->move(16, 48);
    Edit2->setGeometry(x1, 48, wA, 21);
    Label3->move(xLabelB, 48);
    Edit3->setGeometry(xB, 45, wB, 21);
    Label4->move(xLabelC, 48);
    Edit4->setGeometry(xC, 45, right - xC, 21);
    Label5->move(16, 96);
    Edit5->setGeometry(x1, 93, wA, 21);
    Label6->move(xLabelB, 96);
    Edit6->setGeometry(xB, 93, wB, 21);
    Label7->move(xLabelC, 96);
    Edit7->setGeometry(xC, 93, right - xC, 21);
    Label8->move(16, 136);
    Edit8->setGeometry(x1, 133, right - x1, 21);
    Label9->move(16, 180);
    ProgressBar1->setGeometry(x1, 180, wBar, 17);
    Edit9->setGeometry(xD, 177, right - xD, 21);
    Button1->setGeometry(xD, 216, button.width(), button.height());
    Label10->move(16, 221);
    Edit10->setGeometry(x1, 218, wBar, 21);
    // With the designed button, 216 + 25 - 1 + 1 + 28 = 269, the designed height.
    const QSize size(right + 22, std::max(kDesignedHeight, Button1->geometry().bottom() + 1 + 28));
    // Only a changed size is set, so a rearrangement that keeps the size does not resize the
    // window again.
    if (size != minimumSize() || size != maximumSize())
        setFixedSize(size);
}

// Every transfer starts with zero retries, one file of one, a CRC check, and single spaces in the
// block and last-error fields.
void TForm2::setFixedFields() {
    Edit5->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    Edit7->setText(QStringLiteral("1 / 1"));
    Edit2->setText(QStringLiteral(" "));
    Edit3->setText(QStringLiteral("CRC"));
    Edit8->setText(QStringLiteral(" "));
}

void TForm2::startSend(const QString& path, std::uint32_t total, const QString& state,
                       QPoint topLeft) {
    // FormClose stops Timer1, so each transfer starts it again.
    Timer1->start();
    move(topLeft);
    Edit1->setText(path);
    Edit4->setText(QString::number(total));
    setFixedFields();
    // This text stands until the first refresh replaces it with the counted bytes.
    Edit9->setText(qtText(transfer::sizeAtSendStart(total)));
    Edit10->setText(state);
    Label1->setText(QString::fromUtf8("正在发送"));
    Button1->setText(QString::fromUtf8("取消传输"));
    show();
}

void TForm2::startReceive(QPoint topLeft) {
    Timer1->start();
    move(topLeft);
    for (QLineEdit* edit : {Edit1, Edit4, Edit9, Edit10})
        edit->clear();
    setFixedFields();
    Label1->setText(QString::fromUtf8("正在接收:"));
    Button1->setText(QString::fromUtf8("取消传输"));
    show();
}

QString TForm2::stateText() const {
    return Edit10->text();
}

void TForm2::setStateText(const QString& text) {
    Edit10->setText(text);
}

void TForm2::showEnd(const QString& text) {
    // One last refresh first, so the counters show their final values; the state text is set after
    // it, so the refresh cannot overwrite it.
    Timer1Timer();
    Timer1->stop();
    Edit10->setText(text);
    offerClose();
}

void TForm2::offerClose() {
    Button1->setText(QString::fromUtf8("关闭窗口"));
}

bool TForm2::event(QEvent* event) {
    // A label or the button took a new caption.
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void TForm2::Button1Click() {
    close();
}

void TForm2::Timer1Timer() {
    // A window without a `progress` callback keeps its texts.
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
    // A completed send stops the refresh and starts counting Timer2's ticks from 0.
    if (r.sendCompleted) {
        Timer1->stop();
        Timer2->start();
        Form2AutoCloseTicks = 0;
    }
}

void TForm2::Timer2Timer() {
    ++Form2AutoCloseTicks;
    // The sixth tick of 300 ms closes the window, about 1.8 s after completion; the count is reset
    // and Timer2 stopped, so the next send starts afresh.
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
    // `closing` runs first, then the bar is emptied and the refresh stopped; this happens on every
    // close, including Timer2's.
    if (closing)
        closing();
    ProgressBar1->setValue(0);
    Timer1->stop();
}

void TForm2::showEvent(QShowEvent* event) {
    // The window is arranged before it appears, so its first paint already has the fitted size.
    arrange();
    QWidget::showEvent(event);
    FormShow();
}

void TForm2::hideEvent(QHideEvent* event) {
    // The next transfer starts from its own texts.
    grownWidths_.clear();
    QWidget::hideEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
    FormClose();
    QWidget::closeEvent(event);
}

} // namespace travik
