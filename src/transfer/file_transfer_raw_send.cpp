// Loading a file into the file send buffer and sending it raw, a piece every 10 ms.
#include "platform/qt_text.h"
#include "transfer/file_transfer.h"
#include "transfer/transfer_texts.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace travik::transfer {

using namespace texts;

void FileTransfer::ButtonM104Click() {
    FileLoaded_ = 0;
    // Every way in which the load fails also stops a YModem send that waits for it.
    const std::optional<QString> chosen = host_->chooseFileToOpen(qtText(kOpenFileFilter));
    if (!chosen) {
        YModemSending_ = 0;
        return;
    }
    const QString& path = *chosen;
    if (!QFileInfo::exists(path)) {
        host_->setStatus(StatusField::Info, qtText(kFileMissing));
        YModemSending_ = 0;
        return;
    }
    TransferFilePath_ = path;
    host_->setStatus(StatusField::Info, path);
    if (auto loaded = FileSendBuffer_.load(QFile::encodeName(path).toStdString()); !loaded) {
        YModemSending_ = 0;
        const int lang = host_->uiLanguage();
        const std::string name = QFileInfo(path).fileName().toStdString();
        const FileSendBuffer::LoadError& error = loaded.error();
        switch (error.failure) {
        case FileSendBuffer::LoadFailure::TooLarge:
            // Cut to the buffer, the file would go out short and be reported as sent.
            host_->ask(qtText(fileTooLargeText(name, error.fileSize, lang)), QMessageBox::Ok);
            break;
        case FileSendBuffer::LoadFailure::Unreadable:
            host_->ask(qtText(fileRefusedText(
                           name, lang == kChineseLanguage ? error.reasonZh : error.reason, lang)),
                       QMessageBox::Ok);
            break;
        case FileSendBuffer::LoadFailure::Missing:
            // Gone since the dialog saw it.
            host_->setStatus(StatusField::Info, qtText(kFileMissing));
            break;
        }
        return;
    }
    FileLoaded_ = 1;
    rawSend_.restart(0);
    host_->setStatus(StatusField::Count, qtText(loadedFileSizeText(FileSize())));
    TransferFileName_ = QFileInfo(path).fileName();
    const auto crc32 = terminal::computeCrc(terminal::CrcKind::Ieee32, FileSendBuffer_.data());
    FileSendBuffer_.storeCheck(crc32);
    host_->showFileCrc32(crc32);
}

void FileTransfer::ButtonM105Click() {
    const int lang = host_->uiLanguage();
    FileSendTotal_ = FileSize();
    if (const std::optional<terminal::CrcKind> kind = host_->appendedCrcKind()) {
        const auto crc = terminal::computeCrc(*kind, FileSendBuffer_.data());
        host_->recordCrc(crc);
        FileSendTotal_ += FileSendBuffer_.storeCheck(crc);
        host_->showLastCrc();
    }
    if (!host_->portOpen()) {
        host_->setStatus(StatusField::Info, qtText(kPortNotOpen.in(lang)));
        if (host_->ask(qtText(kOpenPortNow.in(lang)), QMessageBox::Yes | QMessageBox::No) !=
            QMessageBox::Yes)
            return;
        host_->clickOpenButton();
    }
    if (!host_->portOpen())
        return;
    if (FileLoaded_ == 0) {
        if (host_->ask(qtText(kOpenFileNow.in(lang)), QMessageBox::Yes | QMessageBox::No) ==
            QMessageBox::Yes)
            ButtonM104Click();
        return;
    }
    host_->stopTimedSend();
    FileSending_ = 1;
    rawSendDrain_.cancel();
    rawSend_.restart(FileSendTotal_);
    ui_.pieceTimer->start();
    StartTransferClock();
    host_->setStatus(StatusField::State, QString());
}

void FileTransfer::Timer5Timer() {
    if (FileSending_ == 0 || rawSendDrain_.waiting())
        return;
    const auto piece = rawSend_.next();
    if (piece.size > 0) {
        const auto bytes = FileSendBuffer_.sendable(piece.offset, piece.size);
        if (!host_->write(QByteArrayView(bytes.data(), qsizetype(bytes.size())))) {
            EndRawSend(RawSendEnd::WriteFailed);
            return;
        }
        host_->setBytesSent(host_->bytesSent() + piece.size);
    }
    rawSend_.advance(piece);
    host_->setStatus(StatusField::Sent,
                     qtText(rawSendProgressText(rawSend_.percent(), host_->uiLanguage())));
    if (piece.last) {
        // Complete once the bytes have left the port, not when the last piece was handed over.
        ui_.pieceTimer->stop();
        rawSendDrain_.start(host_->line(), [this](const Expected<void, SerialError>& drained) {
            EndRawSend(drained ? RawSendEnd::Complete : RawSendEnd::NotDrained);
        });
    }
    host_->showLastCrc();
}

void FileTransfer::EndRawSend(RawSendEnd end) {
    const int lang = host_->uiLanguage();
    ui_.pieceTimer->stop();
    rawSendDrain_.cancel();
    FileSending_ = 0;
    // A port already closed as lost was told about when it was lost, which is why the write
    // failed: the clock's last elapsed time does not replace that, nor is it told again.
    const bool toldLost = end == RawSendEnd::WriteFailed && !host_->portOpen();
    const QString cause = host_->status(StatusField::State);
    StopTransferClock();
    if (toldLost)
        host_->setStatus(StatusField::State, cause);
    if (end == RawSendEnd::Complete) {
        host_->setStatus(StatusField::Count, qtText(fileSizeText(FileSize(), lang)));
        host_->setStatus(StatusField::Sent, qtText(rawSendSentText(host_->bytesSent(), lang)));
        return;
    }
    if (end == RawSendEnd::WriteFailed && !toldLost)
        host_->portWriteFailed();
    host_->setStatus(StatusField::Sent, qtText(rawSendStoppedText(rawSend_.percent(), lang)));
}

} // namespace travik::transfer
