#pragma once

#include "platform/serial_port.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace travik {

class SerialEventQueue;

// A serial device of this machine (or a pseudo-terminal standing in for one), opened
// exclusively in raw mode. One reader thread per open port waits in epoll on the device and
// on a wake pipe, takes every byte the driver has, reads the driver's line-event totals and
// hands the lot to the listener's thread (see SerialEvents), the bytes to a receive tap first. On
// hang-up it reports the loss once and ends, so a dead device costs no CPU.
class SerialLine final : public SerialPort {
public:
    SerialLine();
    ~SerialLine() override;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    void setEvents(SerialEvents* events, QObject* context) override;
    Expected<void, SerialError> open(const QString& devicePath,
                                     const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    Expected<void, SerialError> applyLineSettings(const LineSettings& settings) override;
    Expected<std::size_t, SerialError> write(QByteArrayView bytes,
                                             std::chrono::milliseconds timeout) override;
    Expected<void, SerialError> setDTR(bool on) override;
    Expected<void, SerialError> setRTS(bool on) override;
    Expected<void, SerialError> setBreak(bool on) override;
    Expected<void, SerialError> pulseBreak() override;
    Expected<void, SerialError> drain() override;
    void setReceiveTap(ReceiveTap* tap) override;

private:
    // Runs the operation (giving 0 or an errno) on the open descriptor, holding it against close.
    template <class Operation>
    Expected<void, SerialError> onDevice(const char* what, Operation operation);
    // Waits until the written bytes have left, for drainAllowance at most and only until close()
    // is called: 0 or an errno.
    int drainOutput(int fd) const;

    SerialEvents* events_ = nullptr;
    QObject* context_ = nullptr;

    // Guards the descriptor against close() while another thread writes or drives the lines.
    mutable std::mutex ioMutex_;
    int fd_ = -1;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    QString devicePath_;
    LineSettings settings_;
    std::atomic<bool> open_ = false;

    // Guards queue_ and tap_ for setReceiveTap, which may come from any thread.
    std::mutex queueMutex_;
    std::shared_ptr<SerialEventQueue> queue_;
    ReceiveTap* tap_ = nullptr;
    std::jthread reader_;
};

} // namespace travik
