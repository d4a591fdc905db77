#include "platform/ymodem_worker.h"

#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_receiver.h"
#include "platform/debug_trace.h"
#include "platform/output_drain.h"
#include "platform/serial_port.h"

#include <algorithm>
#include <pthread.h>

namespace travik {

using transfer::YModemEvent;
using transfer::YModemEventKind;

namespace {

// The five CAN of an abort go out even when the window waits for the join, so they may not
// wait long for room.
constexpr std::chrono::milliseconds kCancelWriteTimeout{500};

} // namespace

std::chrono::milliseconds cancelRepeatDelay(const LineSettings& settings) {
    using namespace std::chrono_literals;
    const auto onTheWire =
        wireTime(transfer::kLongPacketSize + transfer::kCancelRun, settings) + 100ms;
    return std::min<std::chrono::milliseconds>(onTheWire, 2s);
}

// Writes the machine's bytes to the port and hands its events on, on the worker's thread.
class YModemWorker::Output final : public transfer::YModemOutput {
public:
    explicit Output(YModemWorker& worker) : worker_(worker) {}

    std::chrono::milliseconds timeout{};

    bool write(std::span<const std::uint8_t> bytes) override {
        if (!worker_.port_.isOpen())
            return failed(QStringLiteral("The serial port is not open"), true);
        const QByteArrayView view(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size()));
        const auto written = worker_.port_.write(view, timeout);
        if (!written)
            return failed(written.error().text, !worker_.port_.isOpen());
        if (*written < bytes.size())
            return failed(QStringLiteral("The serial port took no more bytes"), false);
        failing_ = false;
        return true;
    }

    void event(YModemEvent event) override { worker_.onEvent_(event); }

private:
    // Reports the first failure of a run only: the machine may ask again and again.
    bool failed(const QString& reason, bool portClosed) {
        if (!failing_) {
            failing_ = true;
            auto event = YModemEvent::of(YModemEventKind::WriteFailed);
            event.detail = reason.toStdString();
            event.portClosed = portClosed;
            worker_.onEvent_(event);
        }
        return false;
    }

    YModemWorker& worker_;
    bool failing_ = false;
};

YModemWorker::YModemWorker(SerialPort& port, terminal::ProtocolRxBuffer& protocolRx,
                           std::unique_ptr<transfer::YModemMachine> machine, EventHandler onEvent,
                           YModemWorkerOptions options)
    : port_(port), protocolRx_(protocolRx), machine_(std::move(machine)),
      onEvent_(std::move(onEvent)), options_(options), progress_(machine_->progress()) {
    protocolRx_.clear();
    port_.setReceiveTap(this);
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    pthread_setname_np(thread_.native_handle(), "ymodem worker");
}

YModemWorker::~YModemWorker() {
    stop();
}

void YModemWorker::bytesArrived() {
    (void)wakeIfReady();
}

std::size_t YModemWorker::tapped(std::span<const std::uint8_t> bytes) {
    // A full buffer is no fault here: the worker empties it far faster than the line fills it.
    (void)protocolRx_.append(bytes);
    return wakeIfReady();
}

std::size_t YModemWorker::wakeIfReady() {
    lastActivity_ = Clock::now().time_since_epoch().count();
    // Waking the thread for every few bytes of a packet costs more than the whole protocol.
    if (const std::size_t missing = bytesMissing())
        return missing;
    {
        std::lock_guard lock(mutex_);
        arrived_ = true;
    }
    wake_.notify_one();
    return 0;
}

std::size_t YModemWorker::bytesMissing() const {
    const std::size_t held = protocolRx_.length();
    const std::size_t wanted = wanted_;
    return held < wanted ? wanted - held : 0;
}

bool YModemWorker::waitForBytes(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // Checked under the lock that bytesArrived takes to wake us, after wanted_ was updated, so
    // no arrival is missed between the check and the wait.
    const auto ready = [this] { return arrived_ || bytesMissing() == 0; };
    bool quiet = false;
    for (;;) {
        if (stop.stop_requested() || ready())
            break;
        const Clock::time_point deadline{Clock::duration{lastActivity_}};
        if (Clock::now() >= deadline + options_.quietInterval) {
            quiet = true;
            break;
        }
        wake_.wait_until(lock, stop, deadline + options_.quietInterval, ready);
    }
    arrived_ = false;
    return quiet;
}

void YModemWorker::stop() {
    // Once this returns the reader calls us no more: nothing of ours is touched after we are gone.
    port_.setReceiveTap(nullptr);
    if (!thread_.joinable())
        return;
    thread_.request_stop();
    thread_.join();
}

bool YModemWorker::running() const {
    std::lock_guard lock(mutex_);
    return running_;
}

transfer::TransferProgress YModemWorker::progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

ReceivedFile YModemWorker::takeReceivedFile() {
    std::lock_guard lock(mutex_);
    return std::move(received_);
}

void YModemWorker::publish() {
    auto progress = machine_->progress();
    std::lock_guard lock(mutex_);
    progress_ = std::move(progress);
}

void YModemWorker::run(std::stop_token stop) {
    Output out(*this);
    out.timeout = options_.writeTimeout;
    std::vector<std::uint8_t> bytes;
    machine_->start(out);
    publish();
    while (!machine_->finished()) {
        wanted_ = machine_->bytesWanted();
        lastActivity_ = Clock::now().time_since_epoch().count();
        const bool quiet = waitForBytes(stop);
        if (stop.stop_requested()) {
            out.timeout = kCancelWriteTimeout;
            // A port that is gone carries no cancel, and waiting to send it again would only
            // hold up the window that stops us.
            if (port_.isOpen() && machine_->cancel(out) && port_.isOpen()) {
                std::this_thread::sleep_for(options_.cancelRepeatDelay);
                out.write(transfer::kCancelSequence);
            }
            publish();
            break;
        }
        bytes.clear();
        protocolRx_.emptyIf([&bytes](std::span<const std::uint8_t> held) {
            bytes.assign(held.begin(), held.end());
            return true;
        });
        if (!bytes.empty())
            machine_->receive(bytes, out);
        if (quiet)
            machine_->lineQuiet(out);
        publish();
    }

    ReceivedFile received;
    if (auto* receiver = dynamic_cast<transfer::YModemReceiver*>(machine_.get())) {
        received.name = receiver->fileName();
        received.complete = receiver->completed();
        received.bytes = receiver->takeFile();
    }
    {
        std::lock_guard lock(mutex_);
        received_ = std::move(received);
        running_ = false;
    }
    DebugTrace("线程结束退出!\r\n");
    onEvent_(YModemEvent::of(YModemEventKind::Finished));
}

} // namespace travik
