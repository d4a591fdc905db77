/*
 * Carries a serial port's events from its reader thread to the listener's context thread, through
 * one queued call at a time. push feeds any tap and merges bytes, then either posts a delivery or
 * starts holding tapped bytes. heldUntil and releaseHeld let the reader end a hold. deliver drains
 * a fixed batch, then reposts or goes idle. mutex_ guards the queue state, and tapMutex_ keeps tap
 * calls apart from setTap.
 */
#include "platform/serial_event_queue.h"

#include "platform/qt_bytes.h"

#include <QMetaObject>
#include <algorithm>

namespace travik {

namespace {

QByteArray& heldBytes(QByteArray& bytes) {
    return bytes;
}

QByteArray& heldBytes(auto& tapped) {
    return tapped.bytes;
}

} // namespace

// A null context also drops the listener, since there would be no thread to post deliveries to.
SerialEventQueue::SerialEventQueue(SerialEvents* events, QObject* context)
    : events_(context ? events : nullptr), context_(context) {}

std::size_t SerialEventQueue::push(LineErrorSet errors, QByteArray bytes, bool breakReceived,
                                   Clock::time_point now) {
    std::lock_guard tapLock(tapMutex_);
    std::size_t missing = 0;
    if (tap_ && !bytes.isEmpty())
        missing = tap_->tapped(bytesOf(bytes));
    if (!events_)
        return missing;
    std::lock_guard lock(mutex_);
    if (!errors.empty())
        appendLocked(errors);
    if (!bytes.isEmpty()) {
        if (tap_)
            appendBytesLocked<TappedBytes>(std::move(bytes));
        else
            appendBytesLocked<QByteArray>(std::move(bytes));
        if (!deliveryPosted_) {
            // With kHoldLimit at 200 ms, bytes pushed 150 ms after the last post go out at once,
            // while bytes pushed after 50 ms may be held.
            const bool listenerRested = !lastPosted_ || now - *lastPosted_ >= kHoldLimit / 2;
            // Anything but lone tapped bytes goes out at once. Otherwise heldSince_ is set only by
            // the first held push, so the deadline counts from it.
            if (!holdableLocked() || listenerRested)
                postLocked(now);
            else if (!heldSince_)
                heldSince_ = now;
        }
    }
    // Appended after the bytes read with it, so the break reaches the listener behind them.
    if (breakReceived)
        appendLocked(BreakReceived{});
    return missing;
}

void SerialEventQueue::pushLost(SerialError reason) {
    if (!events_)
        return;
    std::lock_guard lock(mutex_);
    appendLocked(std::move(reason));
}

std::optional<SerialEventQueue::Clock::time_point> SerialEventQueue::heldUntil() {
    std::lock_guard lock(mutex_);
    // While a delivery is posted, the held bytes go out with it, so no deadline applies.
    if (deliveryPosted_ || !heldSince_)
        return std::nullopt;
    return *heldSince_ + kHoldLimit;
}

void SerialEventQueue::releaseHeld() {
    std::lock_guard lock(mutex_);
    if (!deliveryPosted_ && !pending_.empty())
        postLocked(Clock::now());
}

void SerialEventQueue::setTap(ReceiveTap* tap) {
    std::lock_guard tapLock(tapMutex_);
    std::lock_guard lock(mutex_);
    // Setting the same tap again replays nothing, so it never sees bytes twice.
    if (tap && tap != tap_) {
        // Bytes the listener has yet to get were never seen by the new tap: they go to it
        // before anything read later, and to the listener as taken.
        for (Event& event : pending_) {
            if (auto* bytes = std::get_if<QByteArray>(&event)) {
                (void)tap->tapped(bytesOf(*bytes));
                event = TappedBytes{std::move(*bytes)};
            }
        }
    }
    tap_ = tap;
}

void SerialEventQueue::close() {
    // Set before releasing, so the delivery posted here already skips events other than bytes.
    closed_ = true;
    releaseHeld();
}

void SerialEventQueue::appendLocked(Event event) {
    pending_.push_back(std::move(event));
    if (!deliveryPosted_)
        postLocked(Clock::now());
}

template <class Bytes> void SerialEventQueue::appendBytesLocked(QByteArray bytes) {
    // Only the last entry is checked, so bytes never merge across an error or a break and the
    // order holds.
    if (!pending_.empty())
        if (auto* last = std::get_if<Bytes>(&pending_.back())) {
            heldBytes(*last).append(bytes);
            return;
        }
    pending_.push_back(Bytes{std::move(bytes)});
}

bool SerialEventQueue::holdableLocked() const {
    return pending_.size() == 1 && std::holds_alternative<TappedBytes>(pending_.front());
}

void SerialEventQueue::postLocked(Clock::time_point now) {
    deliveryPosted_ = true;
    heldSince_.reset();
    lastPosted_ = now;
    postDelivery();
}

void SerialEventQueue::postDelivery() {
    QMetaObject::invokeMethod(
        context_, [self = shared_from_this()] { self->deliver(); }, Qt::QueuedConnection);
}

void SerialEventQueue::deliver() {
    // Only what was there on entry: a flood arriving meanwhile waits for the next call, so the
    // event loop gets its turn in between. No second call is posted while this one runs, so a
    // handler's nested event loop cannot overtake it.
    std::size_t budget;
    {
        std::lock_guard lock(mutex_);
        budget = pending_.size();
    }
    // Each event is taken under the lock, which is dropped for dispatch so the reader keeps
    // pushing while the listener runs.
    for (; budget > 0; --budget) {
        Event event;
        {
            std::lock_guard lock(mutex_);
            event = std::move(pending_.front());
            pending_.pop_front();
        }
        dispatch(event);
    }
    std::lock_guard lock(mutex_);
    // Lone tapped bytes left over start a new hold instead of another call. Anything else reposts
    // while deliveryPosted_ stays true.
    if (pending_.empty() || holdableLocked()) {
        deliveryPosted_ = false;
        if (!pending_.empty())
            heldSince_ = Clock::now();
    } else {
        postLocked(Clock::now());
    }
}

void SerialEventQueue::dispatch(Event& event) {
    if (auto* bytes = std::get_if<QByteArray>(&event)) {
        events_->bytesReceived(*bytes);
        return;
    }
    if (auto* tapped = std::get_if<TappedBytes>(&event)) {
        events_->tappedBytesReceived(tapped->bytes);
        return;
    }
    if (closed_)
        return;
    if (auto* errors = std::get_if<LineErrorSet>(&event))
        events_->lineErrorsReceived(*errors);
    else if (auto* reason = std::get_if<SerialError>(&event))
        events_->portLost(*reason);
    else
        events_->breakReceived();
}

} // namespace travik
