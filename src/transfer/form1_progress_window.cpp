// The progress window as the transfers use it: prepared and shown at a start, read by its
// refresh, and ending the transfer when it closes.
#include "app/form1.h"
#include "app/qt_text.h"
#include "core/transfer/ymodem_texts.h"
#include "platform/debug_trace.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/wire_file_name.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace travik {

namespace {

// Fills the fields that read the same for a send and a receive; both prepare methods call it after
// writing their own fields.
void setFixedFields(TForm2* form) {
    form->Edit5->setText(QStringLiteral("0"));
    form->Edit6->setText(QStringLiteral("0"));
    form->Edit7->setText(QStringLiteral("1 / 1"));
    form->Edit2->setText(QStringLiteral(" "));
    form->Edit3->setText(QStringLiteral("CRC"));
    form->Edit8->setText(QStringLiteral(" "));
}

} // namespace

// Reads state_.FileSendTotal, so that total must already be set when this runs. It starts Form2's
// Timer1, places the window 20 and 100 pixels from this form's top-left corner, and shows it last.
void TForm1::PrepareProgressWindowForSend() {
    const std::uint32_t total = state_.FileSendTotal;
    Form2->Timer1->start();
    Form2->move(frameGeometry().topLeft() + QPoint(20, 100));
    Form2->Edit1->setText(state_.TransferFilePath);
    Form2->Edit4->setText(QString::number(total));
    setFixedFields(Form2);
    // Integer division rounds down. A total of 5000 gives "0K / 4K", since 5000 / 1024 = 4, while
    // 1000 gives "0 / 1000Byte".
    Form2->Edit9->setText(total >= 1024 ? QStringLiteral("0K / %1K").arg(total / 1024)
                                        : QStringLiteral("0 / %1Byte").arg(total));
    Form2->Edit10->setText(qtText(transfer::texts::kHandshake, state_.UiLanguage));
    Form2->Label1->setText(QString::fromUtf8("正在发送"));
    Form2->show();
}

// Clears four fields so that nothing from an earlier transfer stays in them. Only this path sets
// Button1's caption; the send path leaves it as it is.
void TForm1::PrepareProgressWindowForReceive() {
    Form2->Timer1->start();
    Form2->move(frameGeometry().topLeft() + QPoint(10, 450));
    for (QLineEdit* edit : {Form2->Edit1, Form2->Edit4, Form2->Edit9, Form2->Edit10})
        edit->clear();
    setFixedFields(Form2);
    Form2->Label1->setText(QString::fromUtf8("正在接收:"));
    Form2->Button1->setText(QString::fromUtf8("取消传输"));
    Form2->show();
}

// While a worker exists its live progress is read; after the worker is gone, lastProgress is read
// instead.
transfer::TransferProgress TForm1::TransferProgress() const {
    auto progress = transfer_->worker ? transfer_->worker->progress() : transfer_->lastProgress;
    // The window shows UTF-8, whatever bytes the name came in.
    progress.ReceivedFileName =
        fileNameFromWire(progress.ReceivedFileName, state_.UiLanguage).toStdString();
    return progress;
}

// Stops the clock and the worker before clearing YModemSending. Resetting lastProgress afterwards
// means any later TransferProgress read without a worker returns an empty progress.
void TForm1::TransferWindowClosed() {
    DebugTrace("窗体关闭或点击取消传输按钮，使通信线程终止!\r\n");
    StopTransferClock();
    StopYModemWorker();
    state_.YModemSending = 0;
    transfer_->lastProgress = {};
    state_.ViewSuspended = false;
}

} // namespace travik
