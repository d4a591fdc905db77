// The firmware download's handlers, each forwarding to the download, the download made over the
// transfer and the terminal's modules, and what it sees of this window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "firmware/bootloader_download.h"
#include "transfer/file_transfer.h"

#include <QAction>
#include <QTimer>

namespace travik {

// Adapter through which the firmware download asks questions, shows messages, picks files, reports
// on the status bar and closes the program, without touching the window directly.
class TForm1::BootloaderWindow final : public firmware::BootloaderHost {
public:
    explicit BootloaderWindow(TForm1& form) : form_(form) {}

    int uiLanguage() const override { return form_.state_.UiLanguage; }
    QMessageBox::StandardButton ask(const QString& text,
                                    QMessageBox::StandardButtons buttons) override {
        // Questions appear at the position returned by boxAtQuarter, and the button the user picks
        // is passed back to the download.
        return form_.messageBox(text, buttons, form_.boxAtQuarter());
    }
    void tellAt(const QString& text, QPoint fromWindowCorner) override {
        // The offset is measured from the top-left corner of the window frame, so the box moves
        // with the window. For example, an offset of (40, 60) with the frame at (100, 200) places
        // the box at (140, 260).
        form_.messageBox(text, QMessageBox::Ok, form_.frameGeometry().topLeft() + fromWindowCorner);
    }

    // Only the folder and file name are set here. chooseFileToOpen then sets the filter and opens
    // the dialog, so these values must be prepared before that call.
    void prepareOpenDialog(const QString& folder, const QString& fileName) override {
        form_.OpenDialog1.setInitialDir(folder);
        form_.OpenDialog1.setFileName(fileName);
    }
    std::optional<QString> chooseFileToOpen(const QString& filter) override {
        form_.OpenDialog1.setFilter(filter);
        return form_.OpenDialog1.execute(&form_);
    }

    void showInfo(const QString& text) override {
        form_.StatusBar1->setPanelText(StatusPanelInfo, text);
    }

    // A zero-delay timer queues the close. The window therefore closes after the current handler
    // returns to the event loop, not while the download's code is still running.
    void closeProgram() override { QTimer::singleShot(0, &form_, &QWidget::close); }

private:
    TForm1& form_;
};

void TForm1::connectFirmwareHandlers(const LaunchContext& launch) {
    // QStringList::value(1) does not fail on a short list; it returns an empty string when there
    // is no second argument.
    bootloader_ = std::make_unique<BootloaderDownload>(*transfer_, transferTerminal(),
                                                       std::make_unique<BootloaderWindow>(*this),
                                                       launch.Arguments.value(1));
    connect(OpenAnalysisRblFile1, &QAction::triggered, this, &TForm1::OpenRblFile1ForAnalysisClick);
    connect(ISPMotFromRbl, &QAction::triggered, this, &TForm1::ISPMotFromRblClick);
    connect(OpenSendMotFile1, &QAction::triggered, this, &TForm1::OpenSendMotFile1Click);
    // OpenSendMotFile1 and SendMotFile share one handler, so both menu items choose and send an
    // image.
    connect(SendMotFile, &QAction::triggered, this, &TForm1::OpenSendMotFile1Click);
    connect(SendbinFileAfterAnalysisFilemots191, &QAction::triggered, this,
            &TForm1::SendbinFileAfterAnalysisFilemots191Click);
}

void TForm1::OpenRblFile1ForAnalysisClick() {
    bootloader_->chooseProject();
}

void TForm1::ISPMotFromRblClick() {
    bootloader_->downloadProjectImage();
}

void TForm1::OpenSendMotFile1Click() {
    bootloader_->chooseAndSendImage();
}

// Does the same as OpenSendMotFile1Click.
void TForm1::SendbinFileAfterAnalysisFilemots191Click() {
    bootloader_->chooseAndSendImage();
}

void TForm1::RunBootloaderToolMode() {
    bootloader_->runToolMode();
}

// Forwards to the download, so it requires bootloader_, which connectFirmwareHandlers creates.
int TForm1::exitStatus() const {
    return bootloader_->exitStatus();
}

} // namespace travik
