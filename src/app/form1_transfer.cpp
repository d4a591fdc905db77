// The file transfer's handlers, each forwarding to the FileTransfer, and what the transfer sees
// of this window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/transfer/ymodem_packet.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "terminal/main_string.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"
#include "transfer/file_transfer.h"
#include "transfer/transfer_texts.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>

namespace travik {

namespace {

int panelOf(transfer::StatusField field) {
    switch (field) {
    case transfer::StatusField::State:
        return StatusPanelState;
    case transfer::StatusField::Sent:
        return StatusPanelSent;
    case transfer::StatusField::Count:
        return StatusPanelCount;
    case transfer::StatusField::Info:
        return StatusPanelInfo;
    case transfer::StatusField::Crc:
        return StatusPanelCrc;
    }
    return StatusPanelState;
}

} // namespace

class TForm1::TransferWindow final : public transfer::TransferHost {
public:
    explicit TransferWindow(TForm1& form) : form_(form), state_(form.state_) {}

    int uiLanguage() const override { return state_.UiLanguage; }
    void setStatus(transfer::StatusField field, const QString& text) override {
        form_.StatusBar1->setPanelText(panelOf(field), text);
    }
    QString status(transfer::StatusField field) const override {
        return form_.StatusBar1->panelText(panelOf(field));
    }
    QMessageBox::StandardButton ask(const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        return form_.messageBox(text, buttons, form_.boxAtQuarter());
    }
    void notice(const QString& text, const QString& caption) override {
        form_.noticeBox(text, caption);
    }
    std::optional<QString> chooseFileToOpen(const QString& filter) override {
        form_.OpenDialog1.setFilter(filter);
        return form_.OpenDialog1.execute(&form_);
    }
    std::optional<QString> chooseFileToSave(const QString& proposedName) override {
        form_.SaveDialog1.setFileName(proposedName);
        return form_.SaveDialog1.execute(&form_);
    }
    QPoint windowTopLeft() const override { return form_.frameGeometry().topLeft(); }

    bool portChosen() const override { return form_.portSession_->portChosen(); }
    bool portOpen() const override { return form_.portSession_->isOpen(); }
    bool openPort() override { return form_.portSession_->open(PortOpener::OpenButton); }
    void closePort() override { form_.portSession_->close(); }
    void clickOpenButton() override { form_.portSession_->openChosen(); }
    void setOpenButtonCaption(const QString& caption) override {
        form_.ButtonM200->setText(caption);
    }
    void applyModemLines() override { form_.portPanel_->applyModemLines(); }
    void portWriteFailed() override { form_.portSession_->lose(kChineseLanguage); }
    SerialPort& line() override { return form_.comPort1_->line(); }
    LineSettings lineSettings() const override { return form_.comPort1_->lineSettings(); }
    Expected<void, SerialError> write(QByteArrayView bytes) override {
        return form_.comPort1_->write(bytes);
    }

    void clearViews() override { form_.reception_->clearAll(); }
    void dropReceived() override { form_.reception_->dropReceived(); }
    bool receiverAskedForFile() const override {
        return form_.reception_->lastByteReceivedIs(transfer::ymodem::C);
    }
    void suspendViews(bool suspended) override { form_.reception_->suspendViews(suspended); }
    void stopTimedSend() override { form_.mainString_->stopTimedSend(); }

    std::uint32_t bytesSent() const override { return form_.sendPipeline_->bytesSent(); }
    void setBytesSent(std::uint32_t bytes) override { form_.sendPipeline_->setBytesSent(bytes); }
    std::optional<terminal::CrcKind> appendedCrcKind() const override {
        return form_.sendPipeline_->appendedCrcKind();
    }
    void recordCrc(terminal::CrcValue crc) override { form_.sendPipeline_->recordCrc(crc); }
    void showLastCrc() override { form_.sendPipeline_->showLastCrc(); }
    void showFileCrc32(terminal::CrcValue crc) override { form_.sendPipeline_->showFileCrc(crc); }

    void startSendTime() override { form_.sendPipeline_->startSendTime(); }
    std::int64_t sendElapsed() override { return form_.sendPipeline_->sendElapsed(); }

private:
    TForm1& form_;
    MainState& state_;
};

void TForm1::connectTransferHandlers() {
    transfer_ = std::make_unique<transfer::FileTransfer>(
        std::make_unique<TransferWindow>(*this),
        transfer::TransferWidgets{this, Timer5, Delay_Save_Timer, this, MsgTransferTick});
    noticeBox = [this](const QString& text, const QString& caption) {
        QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
        box.exec();
    };

    ButtonM104->setToolTip(qtText(transfer::texts::kOpenFileHint));
    ButtonM105->setToolTip(qtText(transfer::texts::kSendFileHint));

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

    registerShutdown([this] { transfer_->shutdown(); });
}

TForm2* TForm1::Form2() {
    return &transfer_->progressWindow();
}

void TForm1::ButtonM104Click() {
    transfer_->ButtonM104Click();
}

void TForm1::ButtonM105Click() {
    transfer_->ButtonM105Click();
}

void TForm1::Timer5Timer() {
    transfer_->Timer5Timer();
}

void TForm1::TransferTimeTick() {
    transfer_->TransferTimeTick();
}

void TForm1::Send1Click() {
    transfer_->Send1Click();
}

void TForm1::Abort1Click() {
    transfer_->Abort1Click();
}

void TForm1::Receive1Click() {
    transfer_->Receive1Click();
}

void TForm1::SaveReceiveFile1Click() {
    transfer_->SaveReceiveFile1Click();
}

void TForm1::Delay_Save_TimerTimer() {
    transfer_->Delay_Save_TimerTimer();
}

void TForm1::YModemPortLost() {
    transfer_->YModemPortLost();
}

} // namespace travik
