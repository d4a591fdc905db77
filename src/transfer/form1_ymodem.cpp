// YModem from the window: the send and receive commands, their worker and its events, the
// abort of both directions, and the reception's part in a running transfer.
#include "app/form1.h"
#include "app/qt_bytes.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/terminal/terminal_texts.h"
#include "core/transfer/ymodem_receiver.h"
#include "core/transfer/ymodem_sender.h"
#include "core/transfer/ymodem_texts.h"
#include "firmware/bootloader_download.h"
#include "platform/com_port.h"
#include "platform/debug_trace.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"
#include "transfer/wire_file_name.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using transfer::YModemEvent;
using transfer::YModemEventKind;

void TForm1::OpenPortForTransfer() {
    if (ComboBox1->currentText().isEmpty()) {
        StatusBar1->setPanelText(StatusPanelState,
                                 qtText(terminal::texts::kSelectAPort.in(state_.UiLanguage)));
        return;
    }
    if (!portSession_->open(PortOpener::OpenButton))
        return;
    ReportLineSetting(terminal::LineSettingKind::Rts, comPort1_->line().setRTS(RTS1->isChecked()));
    ReportLineSetting(terminal::LineSettingKind::Dtr, comPort1_->line().setDTR(DTR1->isChecked()));
    ReportLineSetting(terminal::LineSettingKind::Break, comPort1_->line().setBreak(false));
}

void TForm1::Send1Click() {
    Abort1Click();
    ButtonM102Click();
    OpenPortForTransfer();
    ButtonM104Click();
    if (state_.FileLoaded == 1 && state_.FileSize() > 0 && !state_.TransferFileName.isEmpty()) {
        // A receiver started by the opening of the port asked for the file while the user chose
        // it, and may not ask again for a long while (rb waits ten seconds, some never do): its
        // request is handed to the sender instead of being cleared away with the rest.
        const bool asked = state_.RxBuffer.inspect([](std::span<const std::uint8_t> received) {
            return !received.empty() && received.back() == transfer::ymodem::C;
        });
        state_.YModemSending = 1;
        state_.ViewSuspended = true;
        if (StartYModemSend() && asked) {
            state_.ProtocolRxBuffer.append(std::span(&transfer::ymodem::C, 1));
            transfer_->worker->bytesArrived();
        }
    }
}

bool TForm1::StartYModemSend() {
    if (transfer_->worker && transfer_->worker->running())
        return false;
    const int lang = state_.UiLanguage;
    const QByteArray name = fileNameForWire(state_.TransferFileName);
    const auto data = state_.FileSendBuffer.data();
    if (auto sendable =
            transfer::checkSendable(std::string_view(name.constData(), name.size()), data.size());
        !sendable) {
        state_.YModemSending = 0;
        state_.ViewSuspended = false;
        messageBox(qtText(sendable.error(), lang), QMessageBox::Ok, boxAtQuarter());
        return false;
    }
    StopYModemWorker();
    StopTimedMainSend();
    state_.RxBuffer.clear();
    state_.FileSendTotal = state_.FileSize();
    state_.FileSending = 1;
    PrepareProgressWindowForSend();
    StartYModemWorker(std::make_unique<transfer::YModemSender>(
                          name.toStdString(), std::vector<std::uint8_t>(data.begin(), data.end())),
                      true);
    DebugTrace("\r\n创建YModem文件发送线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void TForm1::Receive1Click() {
    Abort1Click();
    ButtonM102Click();
    if (!portSession_->isOpen())
        OpenPortForTransfer();
    state_.ViewSuspended = true;
    StartYModemReceive();
}

bool TForm1::StartYModemReceive() {
    if (transfer_->worker && transfer_->worker->running())
        return false;
    StopYModemWorker();
    StopTimedMainSend();
    state_.RxBuffer.clear();
    transfer_->received = {};
    StatusBar1->setPanelText(StatusPanelState, qtText(terminal::texts::kBlankPanel));
    PrepareProgressWindowForReceive();
    StartYModemWorker(std::make_unique<transfer::YModemReceiver>(), false);
    DebugTrace("\r\n创建YModem文件接收线程和事件，启动线程并等待事件发生!\r\n");
    return true;
}

void TForm1::Abort1Click() {
    state_.FileSending = 0;
    Timer5->stop();
    transfer_->rawSendDrain.cancel();
    StopYModemWorker();
    // A receive keeps its window, with its last texts, until the user closes it.
    if (state_.YModemSending != 0) {
        DebugTrace("主菜单发终止命令，使通信线程终止!\r\n");
        Form2->close();
    }
    StopTransferClock();
}

void TForm1::StartYModemWorker(std::unique_ptr<transfer::YModemMachine> machine, bool sends) {
    const std::uint64_t generation = ++transfer_->workerGeneration;
    transfer_->workerSends = sends;
    transfer_->lastProgress = {};
    // The worker's thread hands each event over to this window's thread, in order.
    auto handler = [this, generation](const YModemEvent& event) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, event] {
                if (generation == transfer_->workerGeneration)
                    OnYModemEvent(event);
            },
            Qt::QueuedConnection);
    };
    YModemWorkerOptions options;
    options.cancelRepeatDelay = cancelRepeatDelay(comPort1_->lineSettings());
    transfer_->worker =
        std::make_unique<YModemWorker>(comPort1_->line(), state_.ProtocolRxBuffer,
                                       std::move(machine), std::move(handler), options);
}

void TForm1::StopYModemWorker() {
    if (!transfer_->worker)
        return;
    ++transfer_->workerGeneration;
    YModemWorkerEnded();
}

void TForm1::YModemWorkerEnded() {
    YModemWorker& worker = *transfer_->worker;
    worker.stop();
    transfer_->lastProgress = worker.progress();
    ReceivedFile received = worker.takeReceivedFile();
    const bool sends = transfer_->workerSends;
    transfer_->worker.reset();
    if (sends) {
        state_.FileSending = 0;
        state_.FileLoaded = 0;
        bootloader_->sendEnded(transfer_->lastProgress.TransferDone);
    } else if (received.complete) {
        transfer_->received = std::move(received);
        transfer_->DelaySaveCountdown = 10;
        Delay_Save_Timer->start();
    }
}

void TForm1::OnYModemEvent(const YModemEvent& event) {
    const int lang = state_.UiLanguage;
    const bool sends = transfer_->workerSends;
    if (sends)
        ShowYModemBytesSent(transfer_->worker->progress());
    switch (event.kind) {
    case YModemEventKind::HeaderSent:
        StartTransferClock();
        StatusBar1->setPanelText(StatusPanelState, QString());
        break;
    case YModemEventKind::StatusText:
        Form2->Edit10->setText(qtText(event.text, lang));
        break;
    case YModemEventKind::DataEnded:
        StopTransferClock();
        break;
    case YModemEventKind::HeaderAccepted:
        StatusBar1->setPanelText(StatusPanelCount,
                                 qtText(transfer::loadedFileSizeText(event.size)));
        StartTransferClock();
        StatusBar1->setPanelText(StatusPanelState, QString());
        break;
    case YModemEventKind::Completed:
        if (!sends) {
            Form2->Button1->setText(QString::fromUtf8("关闭窗口"));
            StopTransferClock();
        }
        portSession_->close();
        break;
    case YModemEventKind::RemoteCancelled:
        state_.FileSending = 0;
        state_.YModemSending = 0;
        Form2->close();
        noticeBox(qtText(event.text, lang), qtText(event.caption, lang));
        break;
    case YModemEventKind::Failed:
        if (!sends) {
            StopTransferClock();
            StatusBar1->setPanelText(StatusPanelCount,
                                     qtText(transfer::loadedFileSizeText(event.size)));
        }
        if (!event.text.zh.empty())
            messageBox(qtText(event.text, lang), QMessageBox::Ok, boxAtQuarter());
        break;
    case YModemEventKind::WriteFailed:
        if (!sends) {
            WritePortAutoOpen(event);
        } else if (!event.portClosed) {
            // The port is closed as lost: no answer can come any more.
            PortWriteFailed(true);
            YModemPortLost();
        }
        break;
    case YModemEventKind::Finished:
        // The thread has ended or is about to: joining it takes no time.
        YModemWorkerEnded();
        break;
    }
}

void TForm1::YModemPortLost(bool tellUser) {
    // A far end that hangs up once the transfer is over is no failure: the transfer's own
    // events, still on their way, end it.
    if (!transfer_->worker || !transfer_->worker->running() ||
        transfer_->worker->progress().TransferDone)
        return;
    const int lang = state_.UiLanguage;
    const bool sends = transfer_->workerSends;
    // The port is closed, so the worker tells the far end nothing and is joined at once.
    StopYModemWorker();
    // The clock's last elapsed time does not replace what ended the transfer.
    const QString cause = StatusBar1->panelText(StatusPanelState);
    StopTransferClock();
    StatusBar1->setPanelText(StatusPanelState, cause);
    if (sends) {
        state_.YModemSending = 0;
        Form2->close();
    } else {
        // A receive keeps its window, with its last counters and what ended it.
        Form2->Timer1Timer();
        Form2->Timer1->stop();
        Form2->Edit10->setText(qtText(transfer::texts::kTransferPortLost, lang));
    }
    if (tellUser)
        messageBox(qtText(transfer::texts::kTransferPortLost, lang), QMessageBox::Ok,
                   boxAtQuarter());
}

void TForm1::ShowYModemBytesSent(const transfer::TransferProgress& progress) {
    state_.BytesSent = std::uint32_t(progress.BytesSent);
    StatusBar1->setPanelText(StatusPanelSent,
                             qtText(transfer::ymodemSentText(state_.BytesSent, state_.UiLanguage)));
}

void TForm1::WritePortAutoOpen(const YModemEvent& failure) {
    if (failure.portClosed) {
        // The receiver asks again a moment later, through the port opened here.
        const int lang = state_.UiLanguage;
        if (ComboBox1->currentText().isEmpty()) {
            StatusBar1->setPanelText(StatusPanelState,
                                     qtText(transfer::texts::kAutoOpenSelectPort.in(lang)));
            return;
        }
        if (!portSession_->open(PortOpener::OpenButton))
            return;
        ButtonM200->setText(qtText(transfer::texts::kAutoOpenClosePortCaption.in(lang)));
        return;
    }
    messageBox(qtText(terminal::texts::kOpenPortFailed), QMessageBox::Ok, boxAtQuarter());
    PortWriteFailed(true);
    // The port is closed as lost: the hang-up itself will not be reported any more.
    YModemPortLost(false);
}

void TForm1::ProtocolRxEvent(const QByteArray& bytes, std::size_t stored) {
    if (!transfer_->worker)
        return;
    if (stored < std::size_t(bytes.size()))
        state_.ProtocolRxBuffer.append(bytesOf(bytes).subspan(stored));
    transfer_->worker->bytesArrived();
}

} // namespace travik
