#pragma once

#include "core/transfer/transfer_progress.h"
#include "core/transfer/ymodem_events.h"
#include "core/transfer/ymodem_machine.h"
#include "platform/line_settings.h"
#include "platform/serial_port.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace travik {

struct YModemWorkerOptions {
    // How long the line may stay quiet before the receiver asks again (NAK, or 'C' for the
    // header). The sender never times out.
    std::chrono::milliseconds quietInterval{3000};
    // How long one packet may wait for room in the port's output queue. The queue holds several
    // packets and a transfer writes one before it waits for an answer, so only a line held by
    // flow control waits at all; stop() may have to wait this long.
    std::chrono::milliseconds writeTimeout{2000};
    // How long after the five CAN of an abort they go out again when a packet of ours may still
    // have been on its way (see YModemMachine::cancel); cancelRepeatDelay gives it for a line.
    std::chrono::milliseconds cancelRepeatDelay{200};
};

// Time for a long packet and the CAN behind it to cross the line and for the far end to take
// it, at most two seconds (a slower line holds the window no longer on an abort).
std::chrono::milliseconds cancelRepeatDelay(const LineSettings& settings);

// What a finished receive leaves: the plain file name, and the bytes when the transfer
// completed; a receive that did not complete keeps only how far it came.
struct ReceivedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool complete = false;
    // A file's header was accepted, announcing `announcedSize` bytes (when `sizeKnown`), and
    // `length` bytes of the file were stored.
    bool headerAccepted = false;
    std::uint64_t announcedSize = 0;
    bool sizeKnown = false;
    std::uint64_t length = 0;
    // The sender ended the batch without a file.
    bool emptyBatch = false;
};

// One YModem transfer: the machine, the bytes the far end sent that it has not yet had, and a
// thread of its own for what no arriving byte starts.
//
// Driving it from the window: build it with the open port, the machine (a YModemSender or a
// YModemReceiver) and a handler. While it exists the worker is the port's receive tap: on the
// port's reader thread it keeps every received byte and, once the machine can act on what has
// come (a whole packet, an answer), lets the machine act and write its answer there and then,
// so an answer waits for no second thread to wake, also when the views' buffer is full (a receive
// may carry 128 MiB). Bytes that reach the window instead (a port without a reader thread) are
// handed over with bytesArrived(); the worker's thread then lets the machine act on them. The
// worker's thread starts the machine, tells it when the line has been quiet, and cancels.
//
// The handler is called with the machine's events in order, on whichever of those threads the
// machine acted, and last with Finished on the worker's thread; it must hand them on (post them
// to the main thread) without waiting for the main thread. progress() may be read from any
// thread at any time (the progress window's 30 ms refresh). stop() is the abort: the far end,
// when already in the transfer and the port still open, gets five CAN (a second time after
// cancelRepeatDelay when a packet of ours was on its way; a port lost meanwhile takes neither),
// the tap is taken off the port, the thread ends and is joined; events posted before that may
// still be queued, so the window drops events of a worker it has stopped. Destroying the worker
// stops it.
class YModemWorker final : public ReceiveTap {
public:
    using EventHandler = std::function<void(const transfer::YModemEvent&)>;

    YModemWorker(SerialPort& port, std::unique_ptr<transfer::YModemMachine> machine,
                 EventHandler onEvent, YModemWorkerOptions options = {});
    ~YModemWorker();
    YModemWorker(const YModemWorker&) = delete;
    YModemWorker& operator=(const YModemWorker&) = delete;

    // Bytes the far end sent that did not come through the tap: kept behind the others, and the
    // worker's thread woken once the machine can act on them. Any thread.
    void bytesArrived(std::span<const std::uint8_t> bytes);
    // The port's reader thread: keeps the bytes and, once the machine can act, lets it act and
    // answer on this thread (and gives 0).
    std::size_t tapped(std::span<const std::uint8_t> bytes) override;
    // Cancels the transfer unless it has ended, and joins the thread. Idempotent.
    void stop();
    // The thread still runs (the transfer has not ended and stop() was not called).
    bool running() const;
    // The machine's counters as of its last step.
    transfer::TransferProgress progress() const;
    // After the thread has ended: the received file (empty for a send), moved out.
    ReceivedFile takeReceivedFile();

private:
    class Output;
    using Clock = std::chrono::steady_clock;

    void run(std::stop_token stop);
    // Keeps the bytes; gives how many more the machine lacks before it can act (0: it can).
    std::size_t keep(std::span<const std::uint8_t> bytes);
    // Hands the machine what has come, as long as it can act on it.
    void actOnKeptBytes();
    // Sleeps until bytesArrived() brought what the machine needs, the machine has finished, or
    // stop; true when instead the line has been quiet for the quiet interval.
    bool waitForWork(std::stop_token stop);
    void wakeThread();
    void noteActivity();
    // After the machine has acted: what it wants next, whether it has finished, its counters.
    void noteMachineActedLocked();
    void publishLocked();

    SerialPort& port_;
    EventHandler onEvent_;
    YModemWorkerOptions options_;

    // The machine, its output and the bytes being handed to it: one thread acts at a time.
    std::mutex machineMutex_;
    std::unique_ptr<transfer::YModemMachine> machine_;
    std::unique_ptr<Output> out_;
    std::vector<std::uint8_t> handing_;
    bool started_ = false;

    // The protocol buffer: received bytes the machine has yet to get. It lives as long as the
    // transfer and holds a packet or two.
    mutable std::mutex rxMutex_;
    std::vector<std::uint8_t> ProtocolRxBuffer_;
    // Bytes the machine needs before it can act; below that an arrival leaves it be.
    std::atomic<std::size_t> wanted_ = 1;
    std::atomic<bool> finished_ = false;
    // When a byte last came or the machine last acted, in Clock ticks: the quiet interval counts
    // from there.
    std::atomic<Clock::rep> lastActivity_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    bool arrived_ = false;
    bool running_ = true;
    transfer::TransferProgress progress_;
    ReceivedFile received_;

    std::jthread thread_;
};

} // namespace travik
