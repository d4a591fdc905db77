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
// While a receive tap is set (see SerialPort::setReceiveTap) the pushed bytes go to it at once,
// on the reader's thread, and the listener's copy may be held back for kHoldLimit at most: its
// owner reads the line through the tap, so the listener's thread need not wake for every few
// bytes. Tapped bytes read at least kHoldLimit / 2 after the listener's last delivery was posted
// go out at once (a far end that answers now and then costs one wake an answer); others are
// held, and the reader asks heldUntil() how long it may sleep and calls releaseHeld() when that
// time has come. Anything else pushed goes out at once, with the held bytes in front of it.
class SerialEventQueue : public std::enable_shared_from_this<SerialEventQueue> {
public:
    using Clock = std::chrono::steady_clock;
    // The views are held while a transfer owns the line, so its bytes reach the listener for
    // the record only: waking the listener's thread for them more often buys nothing. Short
    // beside a transfer's quiet interval.
    static constexpr std::chrono::milliseconds kHoldLimit{200};

    // Without a listener everything pushed is dropped (a tap still gets the bytes).
    SerialEventQueue(SerialEvents* events, QObject* context);

    // Reader thread: what one reading found, at `now`. Gives how many more bytes the tap needs
    // before it can act, 0 without a tap. The tap is called outside the lock the listener's
    // thread takes, so a tap that writes an answer never holds the listener up.
    std::size_t push(LineErrorSet errors, QByteArray bytes, bool breakReceived,
                     Clock::time_point now = Clock::now());
    void pushLost(SerialError reason);
    // Reader thread: when the bytes held back must go out; none when nothing is held.
    std::optional<Clock::time_point> heldUntil();
    void releaseHeld();

    // Any thread: the tap gets the bytes not yet delivered, then every byte pushed, until it
    // is replaced; once this returns the previous tap is called no more.
    void setTap(ReceiveTap* tap);

    // Context thread: from now on only bytes are still delivered; held ones go out.
    void close();

private:
    struct BreakReceived {};
    struct TappedBytes {
        QByteArray bytes;
    };
    using Event = std::variant<LineErrorSet, QByteArray, TappedBytes, BreakReceived, SerialError>;

    void appendLocked(Event event);
    // Merged into the bytes of the same kind last in line, if any.
    template <class Bytes> void appendBytesLocked(QByteArray bytes);
    // Only bytes a tap has taken are waiting.
    bool holdableLocked() const;
    void postLocked(Clock::time_point now);
    void postDelivery();
    void deliver();
    void dispatch(Event& event);

    SerialEvents* const events_;
    QObject* const context_;
    // Held while the tap is called and while it is replaced; taken before mutex_.
    std::mutex tapMutex_;
    std::mutex mutex_;
    std::deque<Event> pending_;
    bool deliveryPosted_ = false;
    ReceiveTap* tap_ = nullptr;
    std::optional<Clock::time_point> heldSince_;
    std::optional<Clock::time_point> lastPosted_;
    std::atomic<bool> closed_ = false;
};

} // namespace travik
