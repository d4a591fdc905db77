// The file transfer's controls and the binding of their signals to the handlers.
#include "app/form1.h"
#include "app/qt_text.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace transfer::texts;

void TForm1::connectTransferHandlers() {
    transfer_ = std::make_unique<FileTransfer>(this);
    Form2 = new TForm2(this);
    Form2->progress = [this] { return TransferProgress(); };
    Form2->closing = [this] { TransferWindowClosed(); };
    noticeBox = [this](const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
        box.exec();
    };

    ButtonM104->setToolTip(qtText(kOpenFileHint));
    ButtonM105->setToolTip(qtText(kSendFileHint));

    connect(ButtonM104, &QPushButton::clicked, this, &TForm1::ButtonM104Click);
    connect(ButtonM105, &QPushButton::clicked, this, &TForm1::ButtonM105Click);
    connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);
    for (QAction* send : {Send1, SendFile1})
        connect(send, &QAction::triggered, this, &TForm1::Send1Click);
    for (QAction* receive : {Receive1, ReceiveFile1})
        connect(receive, &QAction::triggered, this, &TForm1::Receive1Click);
    connect(Abort1, &QAction::triggered, this, &TForm1::Abort1Click);
    connect(SaveReceiveFile1, &QAction::triggered, this, &TForm1::SaveReceiveFile1Click);
    connect(Delay_Save_Timer, &QTimer::timeout, this, &TForm1::Delay_Save_TimerTimer);

    // A transfer still running when the window closes is cancelled at the far end and its
    // worker joined, while the port is still open.
    registerShutdown([this] {
        transfer_->clock.stop();
        transfer_->rawSendDrain.cancel();
        StopYModemWorker();
        Form2->hide();
    });
}

} // namespace travik
