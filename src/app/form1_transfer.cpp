// The file transfer's handlers, each forwarding to the FileTransfer, the transfer made over the
// terminal's modules, and what it sees of this window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/transfer/transfer_texts.h"
#include "platform/qt_text.h"
#include "transfer/file_transfer.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace travik {

// The window as the FileTransfer sees it. Each override reaches TForm1's private members directly,
// and the class holds only a reference to the form, so the form must outlive it.
class TForm1::TransferWindow final : public transfer::TransferHost {
public:
    explicit TransferWindow(TForm1& form) : form_(form) {}

    int uiLanguage() const override { return form_.state_.UiLanguage; }
    void setStatus(StatusPanel panel, const QString& text) override {
        form_.StatusBar1->setPanelText(panelIndex(panel), text);
    }
    QString status(StatusPanel panel) const override {
        return form_.StatusBar1->panelText(panelIndex(panel));
    }
    QMessageBox::StandardButton ask(const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        return form_.messageBox(text, buttons, form_.boxAtQuarter());
    }
    void notice(const QString& text, const QString& caption) override {
        form_.noticeBox(text, caption);
    }
    // The filter is set on the shared open dialog before every run, so a filter left by an earlier
    // caller never carries over.
    std::optional<QString> chooseFileToOpen(const QString& filter) override {
        form_.OpenDialog1.setFilter(filter);
        return form_.OpenDialog1.execute(&form_);
    }
    // The proposed name is written into the shared save dialog each time, so the dialog opens on
    // this transfer's name rather than on the last one used.
    std::optional<QString> chooseFileToSave(const QString& proposedName) override {
        form_.SaveDialog1.setFileName(proposedName);
        return form_.SaveDialog1.execute(&form_);
    }
    // frameGeometry includes the window frame, so this is the outer top left corner, not the
    // client area's.
    QPoint windowTopLeft() const override { return form_.frameGeometry().topLeft(); }
    void setOpenButtonCaption(const QString& caption) override {
        form_.ButtonM200->setText(caption);
    }

private:
    TForm1& form_;
};

// Builds a new aggregate of references on each call. All six pointers must already be set, because
// each is dereferenced here.
transfer::TransferTerminal TForm1::transferTerminal() {
    return {*comPort1_, *portSession_, *portPanel_, *sendPipeline_, *reception_, *mainString_};
}

void TForm1::connectTransferHandlers() {
    // transfer_ is created before any handler is connected. Every handler below, and Form2,
    // dereferences it, so this function must run before any of them can fire.
    transfer_ = std::make_unique<transfer::FileTransfer>(
        transferTerminal(), std::make_unique<TransferWindow>(*this),
        transfer::TransferWidgets{this, Timer5, Delay_Save_Timer, this, MsgTransferTick});
    // TransferWindow::notice calls this callback, so it has to be assigned before the transfer
    // shows its first notice.
    noticeBox = [this](const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
        box.exec();
    };

    ButtonM104->setToolTip(qtText(transfer::texts::kOpenFileHint));
    ButtonM105->setToolTip(qtText(transfer::texts::kSendFileHint));

    connect(ButtonM104, &QPushButton::clicked, this, &TForm1::ButtonM104Click);
    connect(ButtonM105, &QPushButton::clicked, this, &TForm1::ButtonM105Click);
    connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);
    // Two actions of each menu share one handler, so both start the same YModem send, and the loop
    // below does the same for receive.
    for (QAction* send : {Send1, SendFile1})
        connect(send, &QAction::triggered, this, &TForm1::Send1Click);
    for (QAction* receive : {Receive1, ReceiveFile1})
        connect(receive, &QAction::triggered, this, &TForm1::Receive1Click);
    connect(Abort1, &QAction::triggered, this, &TForm1::Abort1Click);
    connect(SaveReceiveFile1, &QAction::triggered, this, &TForm1::SaveReceiveFile1Click);
    connect(Delay_Save_Timer, &QTimer::timeout, this, &TForm1::Delay_Save_TimerTimer);

    // The transfer's shutdown is handed to the window's shutdown work, so it runs when the window
    // stops its work.
    registerShutdown([this] { transfer_->shutdown(); });
}

// The progress window belongs to transfer_. The returned pointer is valid only while transfer_
// lives.
TForm2* TForm1::Form2() {
    return &transfer_->progressWindow();
}

void TForm1::ButtonM104Click() {
    transfer_->chooseFileToSend();
}

void TForm1::ButtonM105Click() {
    transfer_->sendFileRaw();
}

void TForm1::Timer5Timer() {
    transfer_->sendNextPiece();
}

void TForm1::TransferTimeTick() {
    transfer_->transferClockTick();
}

void TForm1::Send1Click() {
    transfer_->sendWithYModem();
}

void TForm1::Abort1Click() {
    transfer_->abort();
}

void TForm1::Receive1Click() {
    transfer_->receiveWithYModem();
}

void TForm1::SaveReceiveFile1Click() {
    transfer_->saveReceivedFile();
}

void TForm1::Delay_Save_TimerTimer() {
    transfer_->delayedSaveTick();
}

} // namespace travik
