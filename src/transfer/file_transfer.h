#pragma once

#include "core/transfer/transfer_progress.h"
#include "core/transfer/ymodem_events.h"
#include "core/transfer/ymodem_machine.h"
#include "platform/precise_timer.h"
#include "platform/ymodem_worker.h"
#include "transfer/file_send_buffer.h"
#include "transfer/output_drain_watch.h"
#include "transfer/raw_send_progress.h"
#include "transfer/transfer_host.h"

#include <QEvent>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

class QTimer;
class QWidget;

namespace travik {

class TForm2;

namespace transfer {

// The main window's parts a transfer drives: the window its progress window is made over, the
// timers that pace a raw send and the save of a received file, and the window the transfer
// clock ticks in.
struct TransferWidgets {
    QWidget* progressWindowParent = nullptr;
    QTimer* pieceTimer = nullptr;     // Timer5: a raw-send piece every 10 ms
    QTimer* delaySaveTimer = nullptr; // Delay_Save_Timer
    QObject* clockTarget = nullptr;
    QEvent::Type clockTick = QEvent::None;
};

// The file transfers: the file send buffer and the file loaded into it, the raw send a piece a
// tick, the YModem send and receive on a worker thread, the transfer clock, the progress window
// and the save of a received file. The window reaches it through its handlers, and it reaches
// the window through its host.
class FileTransfer : public QObject {
    Q_OBJECT
public:
    FileTransfer(std::unique_ptr<TransferHost> host, TransferWidgets widgets);
    ~FileTransfer() override;

    // Loading a file and sending it raw.
    void ButtonM104Click();
    void ButtonM105Click();
    void Timer5Timer();

    // YModem: the menu commands, the starts (false when the transfer was refused), the abort of
    // both directions and the saving of a received file.
    void Send1Click();
    bool StartYModemSend();
    void Abort1Click();
    void Receive1Click();
    bool StartYModemReceive();
    void SaveReceiveFile1Click();
    void Delay_Save_TimerTimer();

    // An image for the bootloader: put into the file send buffer as the file loaded (the bytes
    // as the buffer holds them), and sent under the name; false when the send did not start.
    std::span<const std::uint8_t> loadImage(std::span<const std::uint8_t> bytes);
    // A check value after the loaded bytes, where a YModem send leaves it out.
    void storeCheck(terminal::CrcValue check) { FileSendBuffer_.storeCheck(check); }
    bool sendImage(const QString& path, const QString& name);
    // A new file is being chosen: the one loaded is dropped, and a YModem send that waited for
    // a file ends when none comes.
    void unloadFile() { FileLoaded_ = 0; }
    void dropYModemSend() { YModemSending_ = 0; }

    // The transfer clock: the elapsed time of a transfer on the state panel, every 10 ms.
    void StartTransferClock();
    void StopTransferClock();
    void TransferTimeTick();
    // A tick of the clock that is still running.
    bool acceptsClockTick(const QEvent* event) const { return clock_.accepts(event); }
    bool transferClockRunning() const { return clock_.isRunning(); }

    // What the progress window shows of the running transfer, and what its closing ends.
    TransferProgress progress() const;
    void progressWindowClosed();
    // The progress window, made over its parent the first time it is needed: most sessions
    // never transfer a file.
    TForm2& progressWindow();

    // Bytes that reached the window rather than the worker's tap (a port without a reader
    // thread): a running transfer gets every one of them, also those the views' buffer refused.
    // True when a transfer took them.
    bool ProtocolRxEvent(std::span<const std::uint8_t> bytes);
    // The port was opened or closed: a YModem send waiting on a closed port says so.
    void portStateChanged(bool open);
    // The port was lost under a transfer (it is closed already): the transfer ends as failed,
    // with a box unless `tellUser` is false because one said so already.
    void YModemPortLost(bool tellUser = true);
    // The window closes: a transfer still running is cancelled at the far end while the port is
    // still open, and its worker joined.
    void shutdown();

    int FileLoaded() const { return FileLoaded_; }
    int FileSending() const { return FileSending_; }
    int YModemSending() const { return YModemSending_; }
    const QString& TransferFilePath() const { return TransferFilePath_; }
    const QString& TransferFileName() const { return TransferFileName_; }
    std::uint32_t FileSize() const { return FileSendBuffer_.size(); }
    const FileSendBuffer& sendBuffer() const { return FileSendBuffer_; }
    // The last file received whole; a receive that did not complete leaves none.
    ReceivedFile& receivedFile() { return received_; }

signals:
    // A YModem send has ended, completed or not.
    void yModemSendEnded(bool completed);

private:
    // How a raw send ends: its bytes left the port, they did not leave in time (or the port
    // closed first), or a write failed.
    enum class RawSendEnd { Complete, NotDrained, WriteFailed };
    void EndRawSend(RawSendEnd end);
    // Send1Click and Receive1Click open the chosen port (when it is closed) with its modem lines.
    void OpenPortForTransfer();
    // A YModem transfer on its own thread; its events come back here in order.
    void StartYModemWorker(std::unique_ptr<YModemMachine> machine, bool sends);
    // The abort, and the end of a worker whose thread has ended: the far end is told when the
    // transfer still ran, the worker joined, and a send's end announced.
    void StopYModemWorker();
    // Joins the worker: a send needs its file loaded again, a receive leaves what it received
    // (saved shortly when it completed). True for a send, whose end the caller announces once
    // the user has been told how it ended.
    bool JoinYModemWorker();
    // The transfer ended and its progress window stays open: its last counters, what ended it,
    // and a button that closes it.
    void ShowEndInProgressWindow(const QString& text);
    void OnYModemEvent(const YModemEvent& event);
    // A receiver's answer could not be written: the port is opened for the next one when it was
    // closed, or closed as lost.
    void WritePortAutoOpen(const YModemEvent& failure);
    // Status panel 1 counts what a YModem send has written.
    void ShowYModemBytesSent(const TransferProgress& progress);
    // Closing the progress window ends the transfer it shows; one never made ends it alike.
    void closeProgressWindow();
    // The progress window's fixed fields at the start of a send and of a receive; it is shown.
    void PrepareProgressWindowForSend();
    void PrepareProgressWindowForReceive();

    std::unique_ptr<TransferHost> host_;
    TransferWidgets ui_;
    // Owned by its parent; null until first needed.
    TForm2* progressWindow_ = nullptr;

    // The bytes a send takes (FileSize of them) and the file they came from.
    FileSendBuffer FileSendBuffer_;
    std::uint32_t FileSendTotal_ = 0;
    int FileLoaded_ = 0;
    int FileSending_ = 0;
    QString TransferFilePath_;
    QString TransferFileName_;
    // A YModem send was started: an abort closes its progress window.
    int YModemSending_ = 0;

    RawSendProgress rawSend_;
    OutputDrainWatch rawSendDrain_;
    // Ticks the clock target every 10 ms while a transfer is timed; apart from the timed send's.
    PreciseTimer clock_;

    // The YModem transfer running, or ended and not yet joined. Its events carry the generation
    // they were posted under: those of a worker stopped since are dropped.
    std::unique_ptr<YModemWorker> worker_;
    bool workerSends_ = false;
    // The transfer reached an end of its own (completed, nothing sent, failed, cancelled by the
    // far end): the closing of the port that follows is no wait for the port.
    bool workerEnded_ = false;
    // The send's status line as the sender last set it, shown again when the port opens.
    QString sendStatus_;
    std::uint64_t workerGeneration_ = 0;
    // The counters of the last transfer once its worker has gone, until the progress window
    // closes.
    TransferProgress lastProgress_;
    ReceivedFile received_;
    // Ticks of Delay_Save_Timer left before the save dialog of a completed receive.
    int DelaySaveCountdown_ = 0;
};

} // namespace transfer
} // namespace travik
