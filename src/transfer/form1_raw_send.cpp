// Loading a file into the file send buffer and sending it raw, a piece every 10 ms.
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/terminal/crc_kind.h"
#include "platform/com_port.h"
#include "transfer/file_transfer.h"
#include "transfer/transfer_texts.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace travik {

using namespace transfer::texts;

// FileLoaded is cleared first, so every early return leaves it at 0 and ButtonM105Click offers the
// dialog again. Only a file that is too large gets a message box here.
void TForm1::ButtonM104Click() {
    state_.FileLoaded = 0;
    OpenDialog1.setFilter(qtText(kOpenFileFilter));
    // Every way in which the load fails also stops a YModem send that waits for it.
    if (!OpenDialog1.execute(this)) {
        state_.YModemSending = 0;
        return;
    }
    const QString path = OpenDialog1.fileName();
    if (!QFileInfo::exists(path)) {
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kFileMissing));
        state_.YModemSending = 0;
        return;
    }
    state_.TransferFilePath = path;
    StatusBar1->setPanelText(StatusPanelInfo, path);
    if (auto loaded = state_.FileSendBuffer.load(QFile::encodeName(path).toStdString()); !loaded) {
        state_.YModemSending = 0;
        // Cut to the buffer, the file would go out short and be reported as sent.
        if (loaded.error().failure == transfer::FileSendBuffer::LoadFailure::TooLarge)
            messageBox(
                qtText(transfer::fileTooLargeText(QFileInfo(path).fileName().toStdString(),
                                                  loaded.error().fileSize, state_.UiLanguage)),
                QMessageBox::Ok, boxAtQuarter());
        return;
    }
    state_.FileLoaded = 1;
    // Resets the raw send progress. The real total is given only when ButtonM105Click starts a
    // send.
    transfer_->rawSend.restart(0);
    StatusBar1->setPanelText(StatusPanelCount,
                             qtText(transfer::loadedFileSizeText(state_.FileSize())));
    state_.TransferFileName = QFileInfo(path).fileName();
    const auto crc32 =
        terminal::computeCrc(terminal::CrcKind::Ieee32, state_.FileSendBuffer.data());
    // The IEEE CRC-32 of the whole buffer is recorded as the last CRC and stored with the buffer.
    // The CRC panel changes only when lastCrcText returns a text.
    state_.LastCrc.record(crc32);
    state_.FileSendBuffer.storeCheck(crc32);
    if (auto text = terminal::lastCrcText(false, true, terminal::kCrcTypeIeee32, state_.LastCrc))
        StatusBar1->setPanelText(StatusPanelCrc, qtText(*text));
}

// The total is the file size, plus whatever storeCheck adds when CheckBoxM301 is checked. This
// total is computed before the port is checked, so it is redone on every click.
void TForm1::ButtonM105Click() {
    const int lang = state_.UiLanguage;
    state_.FileSendTotal = state_.FileSize();
    if (CheckBoxM301->isChecked()) {
        const auto crc = terminal::computeCrc(terminal::crcKindOfTypeCode(state_.CrcType),
                                              state_.FileSendBuffer.data());
        state_.LastCrc.record(crc);
        state_.FileSendTotal += state_.FileSendBuffer.storeCheck(crc);
        ShowLastCrc();
    }
    if (!portSession_->isOpen()) {
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kPortNotOpen.in(lang)));
        if (messageBox(qtText(kOpenPortNow.in(lang)), QMessageBox::Yes | QMessageBox::No,
                       boxAtQuarter()) != QMessageBox::Yes)
            return;
        ButtonM200Click();
    }
    // Checked again because ButtonM200Click may fail to open the port.
    if (!portSession_->isOpen())
        return;
    // After the dialog the method returns without sending, so the user must click again.
    if (state_.FileLoaded == 0) {
        if (messageBox(qtText(kOpenFileNow.in(lang)), QMessageBox::Yes | QMessageBox::No,
                       boxAtQuarter()) == QMessageBox::Yes)
            ButtonM104Click();
        return;
    }
    // The timed main send is switched off before the file's pieces begin.
    StopTimedMainSend();
    state_.FileSending = 1;
    // A drain still waiting from an earlier send is cancelled, so its callback cannot end this new
    // send.
    transfer_->rawSendDrain.cancel();
    transfer_->rawSend.restart(state_.FileSendTotal);
    Timer5->start();
    StartTransferClock();
    StatusBar1->setPanelText(StatusPanelState, QString());
}

// Runs on each Timer5 tick. It does nothing while the drain waits, so no piece follows the last
// one. A piece of size 0 writes nothing and only advances the progress.
void TForm1::Timer5Timer() {
    if (state_.FileSending == 0 || transfer_->rawSendDrain.waiting())
        return;
    auto& progress = transfer_->rawSend;
    const auto piece = progress.next();
    if (piece.size > 0) {
        const auto bytes = state_.FileSendBuffer.sendable(piece.offset, piece.size);
        if (!comPort1_->write(QByteArrayView(bytes.data(), qsizetype(bytes.size())))) {
            EndRawSend(RawSendEnd::WriteFailed);
            return;
        }
        // BytesSent counts only bytes the port accepted.
        state_.BytesSent += piece.size;
    }
    progress.advance(piece);
    StatusBar1->setPanelText(StatusPanelSent, qtText(transfer::rawSendProgressText(
                                                  progress.percent(), state_.UiLanguage)));
    if (piece.last) {
        // Complete once the bytes have left the port, not when the last piece was handed over.
        Timer5->stop();
        // The callback ends the send as Complete if the drain succeeds and as NotDrained if it
        // fails.
        transfer_->rawSendDrain.start(
            comPort1_->line(), [this](const Expected<void, SerialError>& drained) {
                EndRawSend(drained ? RawSendEnd::Complete : RawSendEnd::NotDrained);
            });
    }
    ShowLastCrc();
}

void TForm1::EndRawSend(RawSendEnd end) {
    const int lang = state_.UiLanguage;
    // The timer is stopped and the drain cancelled first, so neither a further tick nor a pending
    // drain callback can end this send a second time.
    Timer5->stop();
    transfer_->rawSendDrain.cancel();
    state_.FileSending = 0;
    StopTransferClock();
    if (end == RawSendEnd::Complete) {
        StatusBar1->setPanelText(StatusPanelCount,
                                 qtText(transfer::fileSizeText(state_.FileSize(), lang)));
        StatusBar1->setPanelText(StatusPanelSent,
                                 qtText(transfer::rawSendSentText(state_.BytesSent, lang)));
        return;
    }
    // Any end other than Complete falls through to the stopped percentage in the Sent panel.
    if (end == RawSendEnd::WriteFailed)
        PortWriteFailed(true);
    StatusBar1->setPanelText(
        StatusPanelSent, qtText(transfer::rawSendStoppedText(transfer_->rawSend.percent(), lang)));
}

// Turns the timed send off by unchecking CheckBoxM001; a box that is already unchecked is left
// alone.
void TForm1::StopTimedMainSend() {
    if (CheckBoxM001->isChecked())
        CheckBoxM001->setChecked(false);
}

} // namespace travik
