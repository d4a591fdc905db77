// The firmware download's handlers, each forwarding to the download, and what the download sees
// of this window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "firmware/bootloader_download.h"
#include "platform/com_port.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"
#include "transfer/file_transfer.h"

#include <QAction>
#include <QTimer>

namespace travik {

class TForm1::BootloaderWindow final : public firmware::BootloaderHost {
public:
    explicit BootloaderWindow(TForm1& form) : form_(form), state_(form.state_) {}

    int uiLanguage() const override { return state_.UiLanguage; }
    QMessageBox::StandardButton ask(const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        return form_.messageBox(text, buttons, form_.boxAtQuarter());
    }
    void tellAt(const QString& text, QPoint fromWindowCorner) override {
        form_.messageBox(text, QMessageBox::Ok, form_.frameGeometry().topLeft() + fromWindowCorner);
    }

    void prepareOpenDialog(const QString& folder, const QString& fileName) override {
        form_.OpenDialog1.setInitialDir(folder);
        form_.OpenDialog1.setFileName(fileName);
    }
    std::optional<QString> chooseFileToOpen(const QString& filter) override {
        form_.OpenDialog1.setFilter(filter);
        return form_.OpenDialog1.execute(&form_);
    }

    void clearViews() override { form_.reception_->clearViews(); }
    void appendToViews(const QByteArray& bytes) override { form_.reception_->showInViews(bytes); }
    void showInfo(const QString& text) override {
        form_.StatusBar1->setPanelText(StatusPanelInfo, text);
    }
    void showCrc(const QString& text) override {
        form_.StatusBar1->setPanelText(StatusPanelCrc, text);
    }
    void recordCrc32(std::uint32_t value) override {
        form_.sendPipeline_->recordCrc({terminal::CrcKind::Ieee32, value});
    }

    void choosePort(const QString& port) override { form_.portPanel_->choosePort(port); }
    void setCurrentPortName(const QString& port) override {
        form_.portPanel_->setCurrentPortName(port);
    }
    void setLinePort(const QString& port) override { form_.comPort1_->setPort(port); }
    Expected<void, SerialError> selectBaudRate(int ordinal) override {
        return form_.portPanel_->selectBaudRate(ordinal);
    }
    QString baudText() const override {
        return QString::number(form_.ComPort1().lineSettings().baudRate);
    }

    void unloadFile() override { form_.transfer_->unloadFile(); }
    void dropYModemSend() override { form_.transfer_->dropYModemSend(); }
    std::span<const std::uint8_t> loadImage(std::span<const std::uint8_t> bytes) override {
        return form_.transfer_->loadImage(bytes);
    }
    void storeCheck(terminal::CrcValue check) override { form_.transfer_->storeCheck(check); }
    bool sendImage(const QString& path, const QString& name) override {
        return form_.transfer_->sendImage(path, name);
    }

    void openPort() override { form_.portSession_->openChosen(); }
    void closeProgram() override { QTimer::singleShot(0, &form_, &QWidget::close); }

private:
    TForm1& form_;
    MainState& state_;
};

void TForm1::connectFirmwareHandlers(const LaunchContext& launch) {
    bootloader_ = std::make_unique<BootloaderDownload>(std::make_unique<BootloaderWindow>(*this),
                                                       launch.Arguments.value(1));
    // The bootloader-tool mode ends with the image's send.
    connect(transfer_.get(), &transfer::FileTransfer::yModemSendEnded, this,
            [this](bool completed) { bootloader_->sendEnded(completed); });
    connect(OpenAnalysisRblFile1, &QAction::triggered, this, &TForm1::OpenRblFile1ForAnalysisClick);
    connect(ISPMotFromRbl, &QAction::triggered, this, &TForm1::ISPMotFromRblClick);
    connect(OpenSendMotFile1, &QAction::triggered, this, &TForm1::OpenSendMotFile1Click);
    connect(SendMotFile, &QAction::triggered, this, &TForm1::OpenSendMotFile1Click);
    connect(SendbinFileAfterAnalysisFilemots191, &QAction::triggered, this,
            &TForm1::SendbinFileAfterAnalysisFilemots191Click);
}

void TForm1::OpenRblFile1ForAnalysisClick() {
    bootloader_->OpenRblFile1ForAnalysisClick();
}

void TForm1::ISPMotFromRblClick() {
    bootloader_->ISPMotFromRblClick();
}

void TForm1::OpenSendMotFile1Click() {
    bootloader_->OpenSendMotFile1Click();
}

void TForm1::SendbinFileAfterAnalysisFilemots191Click() {
    OpenSendMotFile1Click();
}

void TForm1::RunBootloaderToolMode() {
    bootloader_->RunToolMode();
}

int TForm1::exitStatus() const {
    return bootloader_->exitStatus();
}

} // namespace travik
