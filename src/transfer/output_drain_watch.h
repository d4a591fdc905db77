#pragma once

#include "platform/serial_port.h"

#include <cstdint>
#include <functional>
#include <thread>

class QObject;

namespace travik::transfer {

// Waits on a thread of its own until the bytes written to a port have left it, so that the
// window goes on meanwhile, and reports on the context's thread. The port's own deadline ends
// a wait that flow control holds up; closing the port ends it at once. Only the newest wait
// reports: one cancelled or started over never does.
class OutputDrainWatch {
public:
    using Done = std::function<void(const Expected<void, SerialError>& drained)>;

    explicit OutputDrainWatch(QObject* context) : context_(context) {}
    // Waits for the last wait to end: the port must be closed first or be sure to drain.
    ~OutputDrainWatch();
    OutputDrainWatch(const OutputDrainWatch&) = delete;
    OutputDrainWatch& operator=(const OutputDrainWatch&) = delete;

    // Starts a wait on the port; done runs on the context's thread when it ends.
    void start(SerialPort& port, Done done);
    void cancel() {
        ++generation_;
        waiting_ = false;
    }
    bool waiting() const { return waiting_; }

private:
    QObject* context_;
    std::uint64_t generation_ = 0;
    bool waiting_ = false;
    std::jthread thread_;
};

} // namespace travik::transfer
