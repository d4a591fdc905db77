#pragma once

#include "core/terminal/receive_buffer.h"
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

// What a finished receive leaves: the plain file name, the bytes stored and whether the transfer
// completed (a cancelled or failed receive keeps what it had, marked incomplete).
struct ReceivedFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
    bool complete = false;
};

// One YModem transfer on its own thread.
//
// Driving it from the window: build it with the open port, the ProtocolRxBuffer, the machine (a
// YModemSender or a YModemReceiver) and a handler. The worker empties the ProtocolRxBuffer at
// construction; both directions read the far end's bytes from it alone (the receive buffer of
// the views is never touched). While it exists the worker is the port's receive tap: the
// port's reader thread appends every received byte to the ProtocolRxBuffer and wakes the worker
// once the machine can act, with no detour through the window's thread, also when the views'
// buffer is full (a receive may carry 128 MiB). Bytes that reach the window through
// bytesReceived instead (a port without a reader thread) are appended there, followed by a
// call to bytesArrived() (the ProtocolRxEvent). The worker takes what was appended with the
// buffer's atomic test-and-empty, feeds it to the machine and writes the machine's answers to
// the port from its own thread.
//
// The handler is called on the worker's thread, with the machine's events in order and last
// with Finished; it must hand them on (post them to the main thread) without waiting for the main
// thread. progress() may be read from any thread at any time (the progress window's 30 ms
// refresh). stop() is the abort: the far end, when already in the transfer and the port still
// open, gets five CAN (a second time after cancelRepeatDelay when a packet of ours was on its
// way; a port lost meanwhile takes neither), the tap is taken off the port, the thread ends and
// is joined; events posted before that may still be queued, so the window drops events of a
// worker it has stopped. Destroying the worker stops it.
class YModemWorker final : public ReceiveTap {
public:
    using EventHandler = std::function<void(const transfer::YModemEvent&)>;

    YModemWorker(SerialPort& port, terminal::ProtocolRxBuffer& protocolRx,
                 std::unique_ptr<transfer::YModemMachine> machine, EventHandler onEvent,
                 YModemWorkerOptions options = {});
    ~YModemWorker();
    YModemWorker(const YModemWorker&) = delete;
    YModemWorker& operator=(const YModemWorker&) = delete;

    // Bytes were appended to the ProtocolRxBuffer: wakes the worker once the machine can act on
    // what has come. Any thread.
    void bytesArrived();
    // The port's reader thread: appends the bytes to the ProtocolRxBuffer and wakes the worker
    // once the machine can act.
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
    // bytesArrived, giving how many bytes the machine still lacks.
    std::size_t wakeIfReady();
    // How many more received bytes the machine needs before it can act; 0 when it can.
    std::size_t bytesMissing() const;
    // Sleeps until the machine can act on the bytes waiting, or stop; true when instead the
    // line has been quiet for the quiet interval.
    bool waitForBytes(std::stop_token stop);
    void publish();

    SerialPort& port_;
    terminal::ProtocolRxBuffer& protocolRx_;
    std::unique_ptr<transfer::YModemMachine> machine_;
    EventHandler onEvent_;
    YModemWorkerOptions options_;

    // Bytes the machine needs before it can act; below that an arrival does not wake the thread.
    std::atomic<std::size_t> wanted_ = 1;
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
