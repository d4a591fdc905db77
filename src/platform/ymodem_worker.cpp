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

// Writes the machine's bytes to the port and hands its events on: on the worker's thread, or on
// the port's reader thread when the tap acts; the machine's lock keeps the two apart.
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

YModemWorker::YModemWorker(SerialPort& port, std::unique_ptr<transfer::YModemMachine> machine,
                           EventHandler onEvent, YModemWorkerOptions options)
    : port_(port), onEvent_(std::move(onEvent)), options_(options), machine_(std::move(machine)),
      out_(std::make_unique<Output>(*this)), progress_(machine_->progress()) {
    out_->timeout = options_.writeTimeout;
    noteActivity();
    port_.setReceiveTap(this);
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    pthread_setname_np(thread_.native_handle(), "ymodem worker");
}

YModemWorker::~YModemWorker() {
    stop();
}

void YModemWorker::bytesArrived(std::span<const std::uint8_t> bytes) {
    if (keep(bytes) == 0)
        wakeThread();
}

std::size_t YModemWorker::tapped(std::span<const std::uint8_t> bytes) {
    const std::size_t missing = keep(bytes);
    // What the machine wants after acting answers what it wrote: nothing of it is on its way.
    if (missing == 0)
        actOnKeptBytes();
    return missing;
}

std::size_t YModemWorker::keep(std::span<const std::uint8_t> bytes) {
    noteActivity();
    std::lock_guard lock(rxMutex_);
    ProtocolRxBuffer_.insert(ProtocolRxBuffer_.end(), bytes.begin(), bytes.end());
    const std::size_t wanted = wanted_;
    return ProtocolRxBuffer_.size() < wanted ? wanted - ProtocolRxBuffer_.size() : 0;
}

void YModemWorker::actOnKeptBytes() {
    std::lock_guard machineLock(machineMutex_);
    // Bytes wait for the machine's start; a machine that has finished takes nothing more.
    while (started_ && !finished_) {
        {
            std::lock_guard lock(rxMutex_);
            if (ProtocolRxBuffer_.empty() || ProtocolRxBuffer_.size() < wanted_)
                break;
            handing_.swap(ProtocolRxBuffer_);
        }
        machine_->receive(handing_, *out_);
        handing_.clear();
        noteMachineActedLocked();
    }
    if (finished_)
        wakeThread();
}

void YModemWorker::wakeThread() {
    {
        std::lock_guard lock(mutex_);
        arrived_ = true;
    }
    wake_.notify_one();
}

void YModemWorker::noteActivity() {
    lastActivity_ = Clock::now().time_since_epoch().count();
}

bool YModemWorker::waitForWork(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // arrived_ is set under this lock, so no wake is missed between the check and the wait.
    const auto ready = [this] { return arrived_ || finished_; };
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

void YModemWorker::noteMachineActedLocked() {
    wanted_ = machine_->bytesWanted();
    finished_ = machine_->finished();
    noteActivity();
    publishLocked();
}

void YModemWorker::publishLocked() {
    auto progress = machine_->progress();
    std::lock_guard lock(mutex_);
    progress_ = std::move(progress);
}

void YModemWorker::run(std::stop_token stop) {
    {
        std::lock_guard machineLock(machineMutex_);
        machine_->start(*out_);
        started_ = true;
        noteMachineActedLocked();
    }
    // Bytes may have come before the machine was ready for them.
    actOnKeptBytes();
    while (!finished_) {
        const bool quiet = waitForWork(stop);
        if (stop.stop_requested()) {
            std::lock_guard machineLock(machineMutex_);
            out_->timeout = kCancelWriteTimeout;
            // A port that is gone carries no cancel, and waiting to send it again would only
            // hold up the window that stops us.
            if (port_.isOpen() && machine_->cancel(*out_) && port_.isOpen()) {
                std::this_thread::sleep_for(options_.cancelRepeatDelay);
                out_->write(transfer::kCancelSequence);
            }
            publishLocked();
            break;
        }
        actOnKeptBytes();
        if (quiet) {
            std::lock_guard machineLock(machineMutex_);
            if (!finished_) {
                machine_->lineQuiet(*out_);
                noteMachineActedLocked();
            }
        }
    }

    ReceivedFile received;
    {
        std::lock_guard machineLock(machineMutex_);
        if (auto* receiver = dynamic_cast<transfer::YModemReceiver*>(machine_.get())) {
            received.name = receiver->fileName();
            received.complete = receiver->completed();
            received.headerAccepted = receiver->headerAccepted();
            received.announcedSize = receiver->announcedSize();
            received.sizeKnown = receiver->sizeKnown();
            received.length = receiver->storedLength();
            received.emptyBatch = receiver->emptyBatch();
            if (received.complete)
                received.bytes = receiver->takeFile();
        }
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
