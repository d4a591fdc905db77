// YModem: the send and receive commands, their worker and its events, the abort of both
// directions, and the reception's part in a running transfer.
#include "core/terminal/terminal_texts.h"
#include "core/transfer/transfer_texts.h"
#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "core/transfer/ymodem_texts.h"
#include "platform/com_port.h"
#include "platform/debug_trace.h"
#include "platform/qt_text.h"
#include "terminal/main_string.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/wire_file_name.h"

#include <QTimer>

namespace travik::transfer {

void FileTransfer::openPortForTransfer() {
    // A transfer asks for a port until one is chosen in the list, even while the line is open.
    if (!t_.session.portChosen()) {
        host_->setStatus(StatusPanel::State,
                         qtText(terminal::texts::kSelectAPort.in(host_->uiLanguage())));
        return;
    }
    if (t_.session.open(PortOpener::OpenButton))
        t_.portPanel.applyModemLines();
}

void FileTransfer::sendWithYModem() {
    abort();
    t_.reception.clearAll();
    openPortForTransfer();
    chooseFileToSend();
    if (fileLoaded_ && fileSize() > 0 && !transferFileName_.isEmpty()) {
        // A receiver started by the opening of the port asked for the file while the user chose
        // it, and may not ask again for a long while (rb waits ten seconds, some never do): its
        // request is handed to the sender instead of being cleared away with the rest.
        const bool asked = t_.reception.lastByteReceivedIs(ymodem::C);
        yModemSending_ = true;
        t_.reception.suspendViews(true);
        if (startYModemSend() && asked) {
            worker_->bytesArrived(std::span(&ymodem::C, 1));
        }
    }
}

bool FileTransfer::startYModemSend() {
    if (worker_ && worker_->running())
        return false;
    const QByteArray name = fileNameForWire(transferFileName_);
    const auto data = sendBuffer_.data();
    if (auto sendable = checkSendable(std::string_view(name.constData(), name.size()), data.size());
        !sendable) {
        yModemSending_ = false;
        t_.reception.suspendViews(false);
        host_->ask(qtText(sendable.error(), host_->uiLanguage()), QMessageBox::Ok);
        return false;
    }
    stopYModemWorker();
    t_.mainString.stopTimedSend();
    t_.reception.dropReceived();
    fileSendTotal_ = fileSize();
    fileSending_ = true;
    prepareProgressWindowForSend();
    sendStatus_ = progressWindow().stateText();
    startYModemWorker(std::make_unique<YModemSender>(
                          name.toStdString(), std::vector<std::uint8_t>(data.begin(), data.end())),
                      true);
    // Nothing can answer on a closed port: the send waits for the user to open it.
    if (!t_.session.isOpen()) {
        const int lang = host_->uiLanguage();
        progressWindow().setStateText(qtText(texts::kSendWaitsForPort, lang));
        host_->setStatus(StatusPanel::Info, qtText(texts::kPortNotOpen.in(lang)));
    }
    DebugTrace("\r\n创建YModem文件发送线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void FileTransfer::receiveWithYModem() {
    abort();
    t_.reception.clearAll();
    if (!t_.session.isOpen())
        openPortForTransfer();
    t_.reception.suspendViews(true);
    startYModemReceive();
}

bool FileTransfer::startYModemReceive() {
    if (worker_ && worker_->running())
        return false;
    stopYModemWorker();
    t_.mainString.stopTimedSend();
    t_.reception.dropReceived();
    received_ = {};
    host_->setStatus(StatusPanel::State, qtText(terminal::texts::kBlankPanel));
    prepareProgressWindowForReceive();
    startYModemWorker(std::make_unique<YModemReceiver>(), false);
    DebugTrace("\r\n创建YModem文件接收线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void FileTransfer::abort() {
    // A raw send is the one that runs without a worker.
    const bool rawSending = fileSending_ && !worker_;
    fileSending_ = false;
    ui_.pieceTimer->stop();
    rawSendDrain_.cancel();
    if (rawSending)
        host_->setStatus(StatusPanel::Sent,
                         qtText(rawSendStoppedText(rawSend_.percent(), host_->uiLanguage())));
    const bool receiving = worker_ && !workerSends_;
    stopYModemWorker();
    if (yModemSending_) {
        DebugTrace("主菜单发终止命令，使通信线程终止!\r\n");
        closeProgressWindow();
    } else if (receiving) {
        // A receive keeps its window, with its last counters, until the user closes it.
        progressWindow().showEnd(qtText(texts::kReceiveCancelled, host_->uiLanguage()));
    }
    stopTransferClock();
}

void FileTransfer::startYModemWorker(std::unique_ptr<YModemMachine> machine, bool sends) {
    const std::uint64_t generation = ++workerGeneration_;
    workerSends_ = sends;
    workerEnded_ = false;
    lastProgress_ = {};
    // The worker's thread hands each event over to the window's thread, in order.
    auto handler = [this, generation](const YModemEvent& event) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, event] {
                if (generation == workerGeneration_)
                    onYModemEvent(event);
            },
            Qt::QueuedConnection);
    };
    YModemWorkerOptions options;
    options.cancelRepeatDelay = cancelRepeatDelay(t_.port.lineSettings());
    // One tap at a time: the old worker leaves the port before the new one takes it.
    worker_.reset();
    worker_ = std::make_unique<YModemWorker>(t_.port.line(), std::move(machine), std::move(handler),
                                             options);
}

void FileTransfer::stopYModemWorker() {
    if (joinYModemWorker())
        emit yModemSendEnded(lastProgress_.TransferDone);
}

bool FileTransfer::joinYModemWorker() {
    if (!worker_)
        return false;
    // Events the worker posted before it was joined are dropped.
    ++workerGeneration_;
    worker_->stop();
    lastProgress_ = worker_->progress();
    ReceivedFile received = worker_->takeReceivedFile();
    worker_.reset();
    if (workerSends_) {
        fileSending_ = false;
        fileLoaded_ = false;
        return true;
    }
    received_ = std::move(received);
    if (received_.complete) {
        delaySaveCountdown_ = 10;
        ui_.delaySaveTimer->start();
    }
    return false;
}

void FileTransfer::onYModemEvent(const YModemEvent& event) {
    const int lang = host_->uiLanguage();
    const bool sends = workerSends_;
    if (sends)
        showYModemBytesSent(worker_->progress());
    switch (event.kind) {
    case YModemEventKind::HeaderSent:
        startTransferClock();
        host_->setStatus(StatusPanel::State, QString());
        break;
    case YModemEventKind::StatusText:
        sendStatus_ = qtText(event.text, lang);
        progressWindow().setStateText(sendStatus_);
        break;
    case YModemEventKind::DataEnded:
        stopTransferClock();
        break;
    case YModemEventKind::HeaderAccepted:
        host_->setStatus(StatusPanel::Count, qtText(loadedFileSizeText(event.size)));
        startTransferClock();
        host_->setStatus(StatusPanel::State, QString());
        break;
    case YModemEventKind::Completed:
        workerEnded_ = true;
        if (!sends) {
            progressWindow().offerClose();
            stopTransferClock();
        }
        t_.session.close();
        break;
    case YModemEventKind::NothingSent: {
        // The batch ended as a completed one does, but without a file: nothing to save.
        workerEnded_ = true;
        const QString text = qtText(event.text, lang);
        joinYModemWorker();
        stopTransferClock();
        t_.session.close();
        progressWindow().showEnd(text);
        host_->ask(text, QMessageBox::Ok);
        break;
    }
    case YModemEventKind::RemoteCancelled: {
        workerEnded_ = true;
        // Joined before the box, so the send's end is announced once the user has closed it.
        const bool sent = joinYModemWorker();
        fileSending_ = false;
        yModemSending_ = false;
        closeProgressWindow();
        host_->notice(qtText(event.text, lang), qtText(event.caption, lang));
        if (sent)
            emit yModemSendEnded(false);
        break;
    }
    case YModemEventKind::Failed: {
        workerEnded_ = true;
        const QString text = qtText(event.text, lang);
        const bool sent = joinYModemWorker();
        stopTransferClock();
        if (!sends)
            host_->setStatus(StatusPanel::Count, qtText(loadedFileSizeText(event.size)));
        progressWindow().showEnd(text);
        host_->ask(text, QMessageBox::Ok);
        if (sent)
            emit yModemSendEnded(false);
        break;
    }
    case YModemEventKind::WriteFailed:
        if (!sends) {
            reopenPortForReceiver(event);
        } else if (!event.portClosed) {
            // The port is closed as lost: no answer can come any more.
            t_.session.lose(kChineseLanguage);
            portLost();
        }
        break;
    case YModemEventKind::Finished:
        // The thread has ended or is about to: joining it takes no time.
        stopYModemWorker();
        break;
    }
}

void FileTransfer::portLost(bool tellUser) {
    // A far end that hangs up once the transfer is over is no failure: the transfer's own
    // events, still on their way, end it.
    if (!worker_ || !worker_->running() || worker_->progress().TransferDone)
        return;
    const int lang = host_->uiLanguage();
    const QString lost = qtText(texts::kTransferPortLost, lang);
    // The port is closed, so the worker tells the far end nothing and is joined at once.
    const bool sent = joinYModemWorker();
    // The clock's last elapsed time does not replace what ended the transfer.
    const QString cause = host_->status(StatusPanel::State);
    stopTransferClock();
    host_->setStatus(StatusPanel::State, cause);
    if (sent) {
        yModemSending_ = false;
        closeProgressWindow();
    } else {
        // A receive keeps its window, with its last counters and what ended it.
        progressWindow().showEnd(lost);
    }
    if (tellUser)
        host_->ask(lost, QMessageBox::Ok);
    if (sent)
        emit yModemSendEnded(false);
}

void FileTransfer::portOpenedOrClosed(bool open) {
    if (!worker_ || !workerSends_ || workerEnded_ || !progressWindow_)
        return;
    const int lang = host_->uiLanguage();
    progressWindow_->setStateText(open ? sendStatus_ : qtText(texts::kSendWaitsForPort, lang));
}

void FileTransfer::showYModemBytesSent(const TransferProgress& progress) {
    t_.pipeline.setBytesSent(std::uint32_t(progress.BytesSent));
    host_->setStatus(StatusPanel::Sent,
                     qtText(ymodemSentText(t_.pipeline.bytesSent(), host_->uiLanguage())));
}

void FileTransfer::reopenPortForReceiver(const YModemEvent& failure) {
    if (failure.portClosed) {
        // The receiver asks again a moment later, through the port opened here.
        const int lang = host_->uiLanguage();
        if (!t_.session.portChosen()) {
            host_->setStatus(StatusPanel::State, qtText(texts::kAutoOpenSelectPort.in(lang)));
            return;
        }
        if (!t_.session.open(PortOpener::OpenButton))
            return;
        host_->setOpenButtonCaption(qtText(texts::kAutoOpenClosePortCaption.in(lang)));
        return;
    }
    host_->ask(qtText(terminal::texts::kOpenPortFailed), QMessageBox::Ok);
    t_.session.lose(kChineseLanguage);
    // The port is closed as lost: the hang-up itself will not be reported any more.
    portLost(false);
}

bool FileTransfer::takeReceivedBytes(std::span<const std::uint8_t> bytes) {
    if (!worker_)
        return false;
    worker_->bytesArrived(bytes);
    return true;
}

} // namespace travik::transfer
