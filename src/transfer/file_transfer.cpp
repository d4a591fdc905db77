// The transfer's life with the window: its clock, its progress window and the save of a file
// received.
#include "transfer/file_transfer.h"

#include "core/transfer/transfer_texts.h"
#include "core/transfer/ymodem_texts.h"
#include "platform/atomic_file.h"
#include "platform/debug_trace.h"
#include "platform/qt_text.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"
#include "transfer/form2.h"
#include "transfer/wire_file_name.h"

#include <QTimer>

namespace travik::transfer {

FileTransfer::FileTransfer(TransferTerminal terminal, std::unique_ptr<TransferHost> host,
                           TransferWidgets widgets)
    : t_(terminal), host_(std::move(host)), ui_(widgets), rawSendDrain_(this) {
    // The handlers capture this. The session calls back here for the port's opening, closing and
    // loss, and the reception hands over received bytes.
    t_.session.whenOpenedOrClosed([this](bool open) { portOpenedOrClosed(open); });
    t_.session.whenLost([this] { portLost(); });
    t_.reception.setTransferSink(
        [this](std::span<const std::uint8_t> bytes) { return takeReceivedBytes(bytes); });
}

FileTransfer::~FileTransfer() = default;

void FileTransfer::shutdown() {
    // The clock and the raw send's drain watch stop before the worker is stopped, and the progress
    // window is hidden last.
    clock_.stop();
    rawSendDrain_.cancel();
    stopYModemWorker();
    if (progressWindow_)
        progressWindow_->hide();
}

std::span<const std::uint8_t> FileTransfer::loadImage(std::span<const std::uint8_t> bytes) {
    // assign drops any bytes beyond the buffer's capacity. The count panel shows the size stored,
    // and the returned span views the buffer, not the input.
    sendBuffer_.assign(bytes);
    fileLoaded_ = true;
    host_->setStatus(StatusPanel::Count, qtText(loadedFileSizeText(fileSize())));
    return sendBuffer_.data();
}

bool FileTransfer::sendImage(const QString& path, const QString& name) {
    transferFilePath_ = path;
    transferFileName_ = name;
    // The path and name are kept even on refusal. With nothing loaded, an empty file or an empty
    // name, the call returns false and starts nothing.
    if (!fileLoaded_ || fileSize() == 0 || transferFileName_.isEmpty())
        return false;
    yModemSending_ = true;
    return startYModemSend();
}

void FileTransfer::startTransferClock() {
    // The send time restarts before the ticks begin, so the first tick reads close to zero.
    t_.pipeline.startSendTime();
    clock_.start(std::chrono::milliseconds(10), ui_.clockTarget, ui_.clockTick);
}

void FileTransfer::stopTransferClock() {
    // Stopping a clock that is not running does nothing. A running clock gets one last tick, so
    // the state panel shows the full elapsed time.
    if (!clock_.isRunning())
        return;
    clock_.stop();
    transferClockTick();
}

void FileTransfer::transferClockTick() {
    host_->setStatus(StatusPanel::State, qtText(transferElapsedText(t_.pipeline.sendElapsed())));
    if (worker_ && workerSends_)
        showYModemBytesSent(worker_->progress());
}

TForm2& FileTransfer::progressWindow() {
    // The window is made once and kept. Its callbacks reach back into this object for the progress
    // and for the end of the transfer.
    if (!progressWindow_) {
        progressWindow_ = new TForm2(ui_.progressWindowParent);
        progressWindow_->progress = [this] { return progress(); };
        progressWindow_->closing = [this] { progressWindowClosed(); };
    }
    return *progressWindow_;
}

void FileTransfer::closeProgressWindow() {
    // With no window, the end that closing it would bring is run directly, so the transfer stops
    // either way.
    if (progressWindow_)
        progressWindow_->close();
    else
        progressWindowClosed();
}

void FileTransfer::prepareProgressWindowForSend() {
    progressWindow().startSend(transferFilePath_, fileSendTotal_,
                               qtText(texts::kHandshake, host_->uiLanguage()),
                               host_->windowTopLeft() + QPoint(20, 100));
}

void FileTransfer::prepareProgressWindowForReceive() {
    progressWindow().startReceive(host_->windowTopLeft() + QPoint(10, 450));
}

TransferProgress FileTransfer::progress() const {
    // With no worker, the counters kept from the last transfer are used.
    auto progress = worker_ ? worker_->progress() : lastProgress_;
    // The window shows UTF-8, whatever bytes the name came in.
    progress.ReceivedFileName =
        fileNameFromWire(progress.ReceivedFileName, host_->uiLanguage()).toStdString();
    return progress;
}

void FileTransfer::progressWindowClosed() {
    DebugTrace("窗体关闭或点击取消传输按钮，使通信线程终止!\r\n");
    // The clock stops before the worker does, so its last tick can still show the bytes the worker
    // sent. Then the kept counters are cleared and the views resume.
    stopTransferClock();
    stopYModemWorker();
    yModemSending_ = false;
    lastProgress_ = {};
    t_.reception.suspendViews(false);
}

void FileTransfer::saveReceivedFile() {
    const int lang = host_->uiLanguage();
    // The save dialog comes first: cancelling it returns at once, even for an incomplete file, and
    // the reason is told only after a path was chosen.
    const std::optional<QString> path =
        host_->chooseFileToSave(fileNameFromWire(received_.name, lang));
    if (!path)
        return;
    // A file received whole is saved even when it is empty; part of a file is never saved.
    if (!received_.complete) {
        QString why;
        // The reasons are checked in order: an empty batch, then a header accepted with too few
        // bytes, then nothing received at all.
        if (received_.emptyBatch)
            why = qtText(texts::kNoFileSent, lang);
        else if (received_.headerAccepted)
            why = qtText(incompleteFileText(received_.length, received_.announcedSize,
                                            received_.sizeKnown, lang));
        else
            why = qtText(texts::kReceiveBufferEmpty.in(lang));
        host_->ask(why, QMessageBox::Ok);
        return;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(received_.bytes.data()),
                           qsizetype(received_.bytes.size()));
    if (auto saved = writeFileAtomically(*path, bytes, lang); !saved)
        host_->ask(saved.error(), QMessageBox::Ok);
}

void FileTransfer::delayedSaveTick() {
    // Zero means no save is pending. Each tick counts down, and the save happens when the count
    // reaches 1. For example, starting from 4, the third tick stops the timer, saves, closes the
    // progress window (ending the transfer) and clears the reception.
    if (delaySaveCountdown_ == 0)
        return;
    if (--delaySaveCountdown_ != 1)
        return;
    ui_.delaySaveTimer->stop();
    saveReceivedFile();
    closeProgressWindow();
    t_.reception.clearAll();
}

} // namespace travik::transfer
