// Loading a file into the file send buffer and sending it raw, a piece every 10 ms.
#include "core/transfer/transfer_texts.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "terminal/main_string.h"
#include "terminal/port_session.h"
#include "terminal/send_pipeline.h"
#include "transfer/file_transfer.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace travik::transfer {

using namespace texts;

void FileTransfer::chooseFileToSend() {
    fileLoaded_ = false;
    // Every way in which the load fails also stops a YModem send that waits for it.
    const std::optional<QString> chosen = host_->chooseFileToOpen(qtText(kOpenFileFilter));
    if (!chosen) {
        yModemSending_ = false;
        return;
    }
    const QString& path = *chosen;
    if (!QFileInfo::exists(path)) {
        host_->setStatus(StatusPanel::Info, qtText(kFileMissing));
        yModemSending_ = false;
        return;
    }
    transferFilePath_ = path;
    host_->setStatus(StatusPanel::Info, path);
    if (auto loaded = sendBuffer_.load(QFile::encodeName(path).toStdString()); !loaded) {
        yModemSending_ = false;
        const int lang = host_->uiLanguage();
        const std::string name = QFileInfo(path).fileName().toStdString();
        const FileSendBuffer::LoadError& error = loaded.error();
        switch (error.failure) {
        case FileSendBuffer::LoadFailure::TooLarge:
            // Cut to the buffer, the file would go out short and be reported as sent.
            host_->ask(qtText(fileTooLargeText(name, error.fileSize, lang)), QMessageBox::Ok);
            break;
        case FileSendBuffer::LoadFailure::Unreadable:
            host_->ask(qtText(fileRefusedText(name, error.reason.in(lang), lang)), QMessageBox::Ok);
            break;
        case FileSendBuffer::LoadFailure::Missing:
            // Gone since the dialog saw it.
            host_->setStatus(StatusPanel::Info, qtText(kFileMissing));
            break;
        }
        return;
    }
    fileLoaded_ = true;
    rawSend_.restart(0);
    host_->setStatus(StatusPanel::Count, qtText(loadedFileSizeText(fileSize())));
    transferFileName_ = QFileInfo(path).fileName();
    const auto crc32 = terminal::computeCrc(terminal::CrcKind::Ieee32, sendBuffer_.data());
    sendBuffer_.storeCheck(crc32);
    t_.pipeline.showFileCrc(crc32);
}

void FileTransfer::sendFileRaw() {
    const int lang = host_->uiLanguage();
    fileSendTotal_ = fileSize();
    if (const std::optional<terminal::CrcKind> kind = t_.pipeline.appendedCrcKind()) {
        const auto crc = terminal::computeCrc(*kind, sendBuffer_.data());
        t_.pipeline.recordCrc(crc);
        fileSendTotal_ += sendBuffer_.storeCheck(crc);
        t_.pipeline.showLastCrc();
    }
    if (!t_.session.isOpen()) {
        host_->setStatus(StatusPanel::Info, qtText(kPortNotOpen.in(lang)));
        if (host_->ask(qtText(kOpenPortNow.in(lang)), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return;
        t_.session.openChosen();
    }
    if (!t_.session.isOpen())
        return;
    if (!fileLoaded_) {
        if (host_->ask(qtText(kOpenFileNow.in(lang)), QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes)
            chooseFileToSend();
        return;
    }
    t_.mainString.stopTimedSend();
    fileSending_ = true;
    rawSendDrain_.cancel();
    rawSend_.restart(fileSendTotal_);
    ui_.pieceTimer->start();
    startTransferClock();
    host_->setStatus(StatusPanel::State, QString());
}

void FileTransfer::sendNextPiece() {
    if (!fileSending_ || rawSendDrain_.waiting())
        return;
    const auto piece = rawSend_.next();
    if (piece.size > 0 &&
        !t_.pipeline.writeCounted(sendBuffer_.sendable(piece.offset, piece.size))) {
        endRawSend(RawSendEnd::WriteFailed);
        return;
    }
    rawSend_.advance(piece);
    host_->setStatus(StatusPanel::Sent,
                     qtText(rawSendProgressText(rawSend_.percent(), host_->uiLanguage())));
    if (piece.last) {
        // Complete once the bytes have left the port, not when the last piece was handed over.
        ui_.pieceTimer->stop();
        rawSendDrain_.start(t_.port.line(), [this](const Expected<void, SerialError>& drained) {
            endRawSend(drained ? RawSendEnd::Complete : RawSendEnd::NotDrained);
        });
    }
    t_.pipeline.showLastCrc();
}

void FileTransfer::endRawSend(RawSendEnd end) {
    const int lang = host_->uiLanguage();
    ui_.pieceTimer->stop();
    rawSendDrain_.cancel();
    fileSending_ = false;
    // A port already closed as lost was told about when it was lost, which is why the write
    // failed: the clock's last elapsed time does not replace that, nor is it told again.
    const bool toldLost = end == RawSendEnd::WriteFailed && !t_.session.isOpen();
    const QString cause = host_->status(StatusPanel::State);
    stopTransferClock();
    if (toldLost)
        host_->setStatus(StatusPanel::State, cause);
    if (end == RawSendEnd::Complete) {
        host_->setStatus(StatusPanel::Count, qtText(fileSizeText(fileSize(), lang)));
        host_->setStatus(StatusPanel::Sent, qtText(rawSendSentText(t_.pipeline.bytesSent(), lang)));
        return;
    }
    if (end == RawSendEnd::WriteFailed && !toldLost)
        t_.session.lose(kChineseLanguage);
    host_->setStatus(StatusPanel::Sent, qtText(rawSendStoppedText(rawSend_.percent(), lang)));
}

} // namespace travik::transfer
