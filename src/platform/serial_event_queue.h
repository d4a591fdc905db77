#pragma once

#include "platform/serial_port.h"

#include <QByteArray>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <variant>

namespace travik {

// Hands what a port's reader thread sees to the thread of the listener's context, in order.
// The reader pushes; at most one queued call is pending at a time, and bytes that pile up
// behind it are merged, so a flood costs the event loop a few calls, not one per read.
class SerialEventQueue : public std::enable_shared_from_this<SerialEventQueue> {
public:
    // Without a listener everything pushed is dropped.
    SerialEventQueue(SerialEvents* events, QObject* context);

    // Reader thread: what one reading found.
    void push(LineErrorSet errors, QByteArray bytes, bool breakReceived);
    void pushLost(SerialError reason);

    // Context thread: from now on only bytes are still delivered.
    void close();

private:
    struct BreakReceived {};
    using Event = std::variant<LineErrorSet, QByteArray, BreakReceived, SerialError>;

    void appendLocked(Event event);
    void postDelivery();
    void deliver();
    void dispatch(Event& event);

    SerialEvents* const events_;
    QObject* const context_;
    std::mutex mutex_;
    std::deque<Event> pending_;
    bool deliveryPosted_ = false;
    std::atomic<bool> closed_ = false;
};

} // namespace travik
