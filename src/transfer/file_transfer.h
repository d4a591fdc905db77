#pragma once

#include "core/terminal/crc_kind.h"
#include "core/transfer/file_send_buffer.h"
#include "core/transfer/raw_send_progress.h"
#include "core/transfer/transfer_progress.h"
#include "core/transfer/ymodem_events.h"
#include "core/transfer/ymodem_machine.h"
#include "platform/precise_timer.h"
#include "platform/ymodem_worker.h"
#include "transfer/output_drain_watch.h"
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

class ComPort;
class MainString;
class PortPanel;
class PortSession;
class Reception;
class SendPipeline;
class TForm2;

namespace transfer {

// The terminal's parts a transfer works with: the line it runs on, the session that opens and
// closes it, the port panel's modem lines, the sends whose counters, CRC and clock it shares,
// the reception that hands it the bytes and pauses its views, and the main string whose timed
// send it ends.
struct TransferTerminal {
    ComPort& port;
    PortSession& session;
    PortPanel& portPanel;
    SendPipeline& pipeline;
    Reception& reception;
    MainString& mainString;
};

// The main window's parts a transfer drives: the window its progress window is made over, the
// timers that pace a raw send and the save of a received file, and the window the transfer
// clock ticks in.
struct TransferWidgets {
    QWidget* progressWindowParent = nullptr;
    QTimer* pieceTimer = nullptr;     // a raw-send piece every 10 ms
    QTimer* delaySaveTimer = nullptr; // the countdown to the save of a received file
    QObject* clockTarget = nullptr;
    QEvent::Type clockTick = QEvent::None;
};

// The file transfers: the file send buffer and the file loaded into it, the raw send a piece a
// tick, the YModem send and receive on a worker thread, the transfer clock, the progress window
// and the save of a received file. It hears of the port from the port session and takes the
// received bytes from the reception while a transfer runs; the window reaches it through its
// handlers, and it reaches the window through its host.
class FileTransfer : public QObject {
    Q_OBJECT
public:
    FileTransfer(TransferTerminal terminal, std::unique_ptr<TransferHost> host,
                 TransferWidgets widgets);
    ~FileTransfer() override;

    // Loading a chosen file and sending it raw, a piece a tick of the piece timer.
    void chooseFileToSend();
    void sendFileRaw();
    void sendNextPiece();

    // YModem: the commands that choose a file and send it and that receive one, the starts
    // (false when the transfer was refused), the abort of both directions and the saving of a
    // received file, shortly after a complete one arrived.
    void sendWithYModem();
    bool startYModemSend();
    void abort();
    void receiveWithYModem();
    bool startYModemReceive();
    void saveReceivedFile();
    void delayedSaveTick();

    // An image for the bootloader: put into the file send buffer as the file loaded (the bytes
    // as the buffer holds them), and sent under the name; false when the send did not start.
    std::span<const std::uint8_t> loadImage(std::span<const std::uint8_t> bytes);
    // A check value after the loaded bytes, where a YModem send leaves it out.
    void storeCheck(terminal::CrcValue check) { sendBuffer_.storeCheck(check); }
    bool sendImage(const QString& path, const QString& name);
    // A new file is being chosen: the one loaded is dropped, and a YModem send that waited for
    // a file ends when none comes.
    void unloadFile() { fileLoaded_ = false; }
    void dropYModemSend() { yModemSending_ = false; }

    // The transfer clock: the elapsed time of a transfer on the state panel, every 10 ms.
    void startTransferClock();
    void stopTransferClock();
    void transferClockTick();
    // A tick of the clock that is still running.
    bool acceptsClockTick(const QEvent* event) const { return clock_.accepts(event); }
    bool transferClockRunning() const { return clock_.isRunning(); }

    // What the progress window shows of the running transfer, and what its closing ends.
    TransferProgress progress() const;
    void progressWindowClosed();
    // The progress window, made over its parent the first time it is needed: most sessions
    // never transfer a file.
    TForm2& progressWindow();

    // The window closes: a transfer still running is cancelled at the far end while the port is
    // still open, and its worker joined.
    void shutdown();

    bool fileLoaded() const { return fileLoaded_; }
    bool fileSending() const { return fileSending_; }
    bool yModemSending() const { return yModemSending_; }
    const QString& transferFilePath() const { return transferFilePath_; }
    const QString& transferFileName() const { return transferFileName_; }
    std::uint32_t fileSize() const { return sendBuffer_.size(); }
    const FileSendBuffer& sendBuffer() const { return sendBuffer_; }
    // The last file received whole; a receive that did not complete leaves none.
    ReceivedFile& receivedFile() { return received_; }

signals:
    // A YModem send has ended, completed or not.
    void yModemSendEnded(bool completed);

private:
    // Bytes that reached the window rather than the worker's tap (a port without a reader
    // thread): a running transfer gets every one of them, also those the views' buffer refused.
    // True when a transfer took them.
    bool takeReceivedBytes(std::span<const std::uint8_t> bytes);
    // The port was opened or closed: a YModem send waiting on a closed port says so.
    void portOpenedOrClosed(bool open);
    // The port was lost under a transfer (it is closed already): the transfer ends as failed,
    // with a box unless `tellUser` is false because one said so already.
    void portLost(bool tellUser = true);
    // How a raw send ends: its bytes left the port, they did not leave in time (or the port
    // closed first), or a write failed.
    enum class RawSendEnd { Complete, NotDrained, WriteFailed };
    void endRawSend(RawSendEnd end);
    // The YModem commands open the chosen port (when it is closed) with its modem lines.
    void openPortForTransfer();
    // A YModem transfer on its own thread; its events come back here in order.
    void startYModemWorker(std::unique_ptr<YModemMachine> machine, bool sends);
    // The abort, and the end of a worker whose thread has ended: the far end is told when the
    // transfer still ran, the worker joined, and a send's end announced.
    void stopYModemWorker();
    // Joins the worker: a send needs its file loaded again, a receive leaves what it received
    // (saved shortly when it completed). True for a send, whose end the caller announces once
    // the user has been told how it ended.
    bool joinYModemWorker();
    void onYModemEvent(const YModemEvent& event);
    // A receiver's answer could not be written: the port is opened for the next one when it was
    // closed, or closed as lost.
    void reopenPortForReceiver(const YModemEvent& failure);
    // Status panel 1 counts what a YModem send has written.
    void showYModemBytesSent(const TransferProgress& progress);
    // Closing the progress window ends the transfer it shows; one never made ends it alike.
    void closeProgressWindow();
    // The progress window at the start of a send and of a receive; it is shown.
    void prepareProgressWindowForSend();
    void prepareProgressWindowForReceive();

    TransferTerminal t_;
    std::unique_ptr<TransferHost> host_;
    TransferWidgets ui_;
    // Owned by its parent; null until first needed.
    TForm2* progressWindow_ = nullptr;

    // The bytes a send takes (fileSize of them) and the file they came from.
    FileSendBuffer sendBuffer_;
    std::uint32_t fileSendTotal_ = 0;
    bool fileLoaded_ = false;
    bool fileSending_ = false;
    QString transferFilePath_;
    QString transferFileName_;
    // A YModem send was started: an abort closes its progress window.
    bool yModemSending_ = false;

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
    // Ticks of the delayed save's timer left before the save dialog of a completed receive.
    int delaySaveCountdown_ = 0;
};

} // namespace transfer
} // namespace travik
