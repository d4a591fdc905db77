// YModem: the send and receive commands, their worker and its events, the abort of both
// directions, and the reception's part in a running transfer.
#include "core/terminal/terminal_texts.h"
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "core/transfer/ymodem_texts.h"
#include "platform/debug_trace.h"
#include "platform/qt_text.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"
#include "transfer/wire_file_name.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik::transfer {

void FileTransfer::OpenPortForTransfer() {
    if (!host_->portChosen()) {
        host_->setStatus(StatusField::State,
                         qtText(terminal::texts::kSelectAPort.in(host_->uiLanguage())));
        return;
    }
    if (!host_->portOpen() && !host_->openPort())
        return;
    host_->applyModemLines();
}

void FileTransfer::Send1Click() {
    Abort1Click();
    host_->clearViews();
    OpenPortForTransfer();
    ButtonM104Click();
    if (FileLoaded_ == 1 && FileSize() > 0 && !TransferFileName_.isEmpty()) {
        // A receiver started by the opening of the port asked for the file while the user chose
        // it, and may not ask again for a long while (rb waits ten seconds, some never do): its
        // request is handed to the sender instead of being cleared away with the rest.
        const bool asked = host_->receiverAskedForFile();
        YModemSending_ = 1;
        host_->suspendViews(true);
        if (StartYModemSend() && asked) {
            worker_->bytesArrived(std::span(&ymodem::C, 1));
        }
    }
}

bool FileTransfer::StartYModemSend() {
    if (worker_ && worker_->running())
        return false;
    const QByteArray name = fileNameForWire(TransferFileName_);
    const auto data = FileSendBuffer_.data();
    if (auto sendable = checkSendable(std::string_view(name.constData(), name.size()), data.size());
        !sendable) {
        YModemSending_ = 0;
        host_->suspendViews(false);
        host_->ask(qtText(sendable.error(), host_->uiLanguage()), QMessageBox::Ok);
        return false;
    }
    StopYModemWorker();
    host_->stopTimedSend();
    host_->dropReceived();
    FileSendTotal_ = FileSize();
    FileSending_ = 1;
    PrepareProgressWindowForSend();
    sendStatus_ = progressWindow().Edit10->text();
    StartYModemWorker(std::make_unique<YModemSender>(
                          name.toStdString(), std::vector<std::uint8_t>(data.begin(), data.end())),
                      true);
    // Nothing can answer on a closed port: the send waits for the user to open it.
    if (!host_->portOpen()) {
        const int lang = host_->uiLanguage();
        progressWindow().Edit10->setText(qtText(texts::kSendWaitsForPort, lang));
        host_->setStatus(StatusField::Info, qtText(texts::kPortNotOpen.in(lang)));
    }
    DebugTrace("\r\n创建YModem文件发送线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void FileTransfer::Receive1Click() {
    Abort1Click();
    host_->clearViews();
    if (!host_->portOpen())
        OpenPortForTransfer();
    host_->suspendViews(true);
    StartYModemReceive();
}

bool FileTransfer::StartYModemReceive() {
    if (worker_ && worker_->running())
        return false;
    StopYModemWorker();
    host_->stopTimedSend();
    host_->dropReceived();
    received_ = {};
    host_->setStatus(StatusField::State, qtText(terminal::texts::kBlankPanel));
    PrepareProgressWindowForReceive();
    StartYModemWorker(std::make_unique<YModemReceiver>(), false);
    DebugTrace("\r\n创建YModem文件接收线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void FileTransfer::Abort1Click() {
    // A raw send is the one that runs without a worker.
    const bool rawSending = FileSending_ != 0 && !worker_;
    FileSending_ = 0;
    ui_.pieceTimer->stop();
    rawSendDrain_.cancel();
    if (rawSending)
        host_->setStatus(StatusField::Sent,
                         qtText(rawSendStoppedText(rawSend_.percent(), host_->uiLanguage())));
    const bool receiving = worker_ && !workerSends_;
    StopYModemWorker();
    if (YModemSending_ != 0) {
        DebugTrace("主菜单发终止命令，使通信线程终止!\r\n");
        closeProgressWindow();
    } else if (receiving) {
        // A receive keeps its window, with its last counters, until the user closes it.
        ShowEndInProgressWindow(qtText(texts::kReceiveCancelled, host_->uiLanguage()));
    }
    StopTransferClock();
}

void FileTransfer::StartYModemWorker(std::unique_ptr<YModemMachine> machine, bool sends) {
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
                    OnYModemEvent(event);
            },
            Qt::QueuedConnection);
    };
    YModemWorkerOptions options;
    options.cancelRepeatDelay = cancelRepeatDelay(host_->lineSettings());
    // One tap at a time: the old worker leaves the port before the new one takes it.
    worker_.reset();
    worker_ = std::make_unique<YModemWorker>(host_->line(), std::move(machine), std::move(handler),
                                             options);
}

void FileTransfer::StopYModemWorker() {
    if (JoinYModemWorker())
        emit yModemSendEnded(lastProgress_.TransferDone);
}

bool FileTransfer::JoinYModemWorker() {
    if (!worker_)
        return false;
    // Events the worker posted before it was joined are dropped.
    ++workerGeneration_;
    worker_->stop();
    lastProgress_ = worker_->progress();
    ReceivedFile received = worker_->takeReceivedFile();
    worker_.reset();
    if (workerSends_) {
        FileSending_ = 0;
        FileLoaded_ = 0;
        return true;
    }
    received_ = std::move(received);
    if (received_.complete) {
        DelaySaveCountdown_ = 10;
        ui_.delaySaveTimer->start();
    }
    return false;
}

void FileTransfer::ShowEndInProgressWindow(const QString& text) {
    TForm2& form = progressWindow();
    form.Timer1Timer();
    form.Timer1->stop();
    form.Edit10->setText(text);
    form.Button1->setText(QString::fromUtf8("关闭窗口"));
}

void FileTransfer::OnYModemEvent(const YModemEvent& event) {
    const int lang = host_->uiLanguage();
    const bool sends = workerSends_;
    if (sends)
        ShowYModemBytesSent(worker_->progress());
    switch (event.kind) {
    case YModemEventKind::HeaderSent:
        StartTransferClock();
        host_->setStatus(StatusField::State, QString());
        break;
    case YModemEventKind::StatusText:
        sendStatus_ = qtText(event.text, lang);
        progressWindow().Edit10->setText(sendStatus_);
        break;
    case YModemEventKind::DataEnded:
        StopTransferClock();
        break;
    case YModemEventKind::HeaderAccepted:
        host_->setStatus(StatusField::Count, qtText(loadedFileSizeText(event.size)));
        StartTransferClock();
        host_->setStatus(StatusField::State, QString());
        break;
    case YModemEventKind::Completed:
        workerEnded_ = true;
        if (!sends) {
            progressWindow().Button1->setText(QString::fromUtf8("关闭窗口"));
            StopTransferClock();
        }
        host_->closePort();
        break;
    case YModemEventKind::NothingSent: {
        // The batch ended as a completed one does, but without a file: nothing to save.
        workerEnded_ = true;
        const QString text = qtText(event.text, lang);
        JoinYModemWorker();
        StopTransferClock();
        host_->closePort();
        ShowEndInProgressWindow(text);
        host_->ask(text, QMessageBox::Ok);
        break;
    }
    case YModemEventKind::RemoteCancelled: {
        workerEnded_ = true;
        // Joined before the box, so the send's end is announced once the user has closed it.
        const bool sent = JoinYModemWorker();
        FileSending_ = 0;
        YModemSending_ = 0;
        closeProgressWindow();
        host_->notice(qtText(event.text, lang), qtText(event.caption, lang));
        if (sent)
            emit yModemSendEnded(false);
        break;
    }
    case YModemEventKind::Failed: {
        workerEnded_ = true;
        const QString text = qtText(event.text, lang);
        const bool sent = JoinYModemWorker();
        StopTransferClock();
        if (!sends)
            host_->setStatus(StatusField::Count, qtText(loadedFileSizeText(event.size)));
        ShowEndInProgressWindow(text);
        host_->ask(text, QMessageBox::Ok);
        if (sent)
            emit yModemSendEnded(false);
        break;
    }
    case YModemEventKind::WriteFailed:
        if (!sends) {
            WritePortAutoOpen(event);
        } else if (!event.portClosed) {
            // The port is closed as lost: no answer can come any more.
            host_->portWriteFailed();
            YModemPortLost();
        }
        break;
    case YModemEventKind::Finished:
        // The thread has ended or is about to: joining it takes no time.
        StopYModemWorker();
        break;
    }
}

void FileTransfer::YModemPortLost(bool tellUser) {
    // A far end that hangs up once the transfer is over is no failure: the transfer's own
    // events, still on their way, end it.
    if (!worker_ || !worker_->running() || worker_->progress().TransferDone)
        return;
    const int lang = host_->uiLanguage();
    const QString lost = qtText(texts::kTransferPortLost, lang);
    // The port is closed, so the worker tells the far end nothing and is joined at once.
    const bool sent = JoinYModemWorker();
    // The clock's last elapsed time does not replace what ended the transfer.
    const QString cause = host_->status(StatusField::State);
    StopTransferClock();
    host_->setStatus(StatusField::State, cause);
    if (sent) {
        YModemSending_ = 0;
        closeProgressWindow();
    } else {
        // A receive keeps its window, with its last counters and what ended it.
        ShowEndInProgressWindow(lost);
    }
    if (tellUser)
        host_->ask(lost, QMessageBox::Ok);
    if (sent)
        emit yModemSendEnded(false);
}

void FileTransfer::portStateChanged(bool open) {
    if (!worker_ || !workerSends_ || workerEnded_ || !progressWindow_)
        return;
    const int lang = host_->uiLanguage();
    progressWindow_->Edit10->setText(open ? sendStatus_ : qtText(texts::kSendWaitsForPort, lang));
}

void FileTransfer::ShowYModemBytesSent(const TransferProgress& progress) {
    host_->setBytesSent(std::uint32_t(progress.BytesSent));
    host_->setStatus(StatusField::Sent,
                     qtText(ymodemSentText(host_->bytesSent(), host_->uiLanguage())));
}

void FileTransfer::WritePortAutoOpen(const YModemEvent& failure) {
    if (failure.portClosed) {
        // The receiver asks again a moment later, through the port opened here.
        const int lang = host_->uiLanguage();
        if (!host_->portChosen()) {
            host_->setStatus(StatusField::State, qtText(texts::kAutoOpenSelectPort.in(lang)));
            return;
        }
        if (!host_->openPort())
            return;
        host_->setOpenButtonCaption(qtText(texts::kAutoOpenClosePortCaption.in(lang)));
        return;
    }
    host_->ask(qtText(terminal::texts::kOpenPortFailed), QMessageBox::Ok);
    host_->portWriteFailed();
    // The port is closed as lost: the hang-up itself will not be reported any more.
    YModemPortLost(false);
}

bool FileTransfer::ProtocolRxEvent(std::span<const std::uint8_t> bytes) {
    if (!worker_)
        return false;
    worker_->bytesArrived(bytes);
    return true;
}

} // namespace travik::transfer
