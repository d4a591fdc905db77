#pragma once

#include "platform/serial_port.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace travik {

// Hands what a port's reader thread sees to the thread of the listener's context, in order.
// The reader pushes; at most one queued call is pending at a time, and bytes that pile up
// behind it are merged, so a flood costs the event loop a few calls, not one per read.
//
// Bytes alone may be held back while fewer than the listener's batch are waiting (see
// SerialPort::setReceiveBatch), for kHoldLimit at most: the reader then asks heldUntil() how
// long it may sleep and calls releaseHeld() when that time has come. Anything else pushed goes
// out at once, with the held bytes in front of it.
class SerialEventQueue : public std::enable_shared_from_this<SerialEventQueue> {
public:
    using Clock = std::chrono::steady_clock;
    // Short beside a transfer's quiet interval, which counts from the last bytes delivered.
    static constexpr std::chrono::milliseconds kHoldLimit{20};

    // Without a listener everything pushed is dropped.
    SerialEventQueue(SerialEvents* events, QObject* context);

    // Reader thread: what one reading found.
    void push(LineErrorSet errors, QByteArray bytes, bool breakReceived);
    void pushLost(SerialError reason);
    // Reader thread: when the bytes held back must go out; none when nothing is held.
    std::optional<Clock::time_point> heldUntil();
    void releaseHeld();
    // Reader thread: how many bytes the held ones lack to make up the batch; 0 when none are
    // held.
    std::size_t missing();

    // Any thread: how many bytes the listener needs before it can act (1 hands on every
    // reading at once). Held bytes that reach it go out now.
    void setBatch(std::size_t bytes);

    // Context thread: from now on only bytes are still delivered; held ones go out.
    void close();

private:
    struct BreakReceived {};
    using Event = std::variant<LineErrorSet, QByteArray, BreakReceived, SerialError>;

    void appendLocked(Event event);
    // Only bytes are waiting, fewer than the batch.
    bool holdableLocked() const;
    void postLocked();
    void postDelivery();
    void deliver();
    void dispatch(Event& event);

    SerialEvents* const events_;
    QObject* const context_;
    std::mutex mutex_;
    std::deque<Event> pending_;
    bool deliveryPosted_ = false;
    std::size_t batch_ = 1;
    std::optional<Clock::time_point> heldSince_;
    std::atomic<bool> closed_ = false;
};

} // namespace travik
