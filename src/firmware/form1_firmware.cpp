// The firmware download's handlers: each forwards to the download, which keeps its state.
#include "app/form1.h"
#include "firmware/bootloader_download.h"
#include "transfer/file_transfer.h"

#include <QAction>

namespace travik {

void TForm1::connectFirmwareHandlers(const LaunchContext& launch) {
    // The download is given the command line's argument at index 1 as its project argument.
    bootloader_ = std::make_unique<BootloaderDownload>(*this, launch.Arguments.value(1));
    // The form is the connection's context, so the lambda stops being called once the form is
    // destroyed.
    connect(transfer_.get(), &transfer::FileTransfer::yModemSendEnded, this,
            [this](bool completed) { bootloader_->sendEnded(completed); });
    connect(OpenAnalysisRblFile1, &QAction::triggered, this, &TForm1::OpenRblFile1ForAnalysisClick);
    connect(ISPMotFromRbl, &QAction::triggered, this, &TForm1::ISPMotFromRblClick);
    connect(OpenSendMotFile1, &QAction::triggered, this, &TForm1::OpenSendMotFile1Click);
    // SendMotFile and OpenSendMotFile1 both run the same handler.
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
    // Sending a bin file after analysis is handled the same way as opening and sending a mot file.
    OpenSendMotFile1Click();
}

void TForm1::RunBootloaderToolMode() {
    bootloader_->RunToolMode();
}

// The program's exit status comes from the download.
int TForm1::exitStatus() const {
    return bootloader_->exitStatus();
}

} // namespace travik
