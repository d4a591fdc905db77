#include "platform/serial_event_queue.h"

#include <QMetaObject>
#include <algorithm>

namespace travik {

SerialEventQueue::SerialEventQueue(SerialEvents* events, QObject* context)
    : events_(context ? events : nullptr), context_(context) {}

void SerialEventQueue::push(LineErrorSet errors, QByteArray bytes, bool breakReceived) {
    if (!events_)
        return;
    std::lock_guard lock(mutex_);
    if (!errors.empty())
        appendLocked(errors);
    if (!bytes.isEmpty()) {
        if (!pending_.empty() && std::holds_alternative<QByteArray>(pending_.back()))
            std::get<QByteArray>(pending_.back()).append(bytes);
        else
            pending_.push_back(std::move(bytes));
        if (!deliveryPosted_) {
            if (!holdableLocked())
                postLocked();
            else if (!heldSince_)
                heldSince_ = Clock::now();
        }
    }
    if (breakReceived)
        appendLocked(BreakReceived{});
}

void SerialEventQueue::pushLost(SerialError reason) {
    if (!events_)
        return;
    std::lock_guard lock(mutex_);
    appendLocked(std::move(reason));
}

std::optional<SerialEventQueue::Clock::time_point> SerialEventQueue::heldUntil() {
    std::lock_guard lock(mutex_);
    if (deliveryPosted_ || !heldSince_)
        return std::nullopt;
    return *heldSince_ + kHoldLimit;
}

void SerialEventQueue::releaseHeld() {
    std::lock_guard lock(mutex_);
    if (!deliveryPosted_ && !pending_.empty())
        postLocked();
}

std::size_t SerialEventQueue::missing() {
    std::lock_guard lock(mutex_);
    if (deliveryPosted_ || !heldSince_ || !holdableLocked())
        return 0;
    return batch_ - static_cast<std::size_t>(std::get<QByteArray>(pending_.front()).size());
}

void SerialEventQueue::setBatch(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    batch_ = std::max<std::size_t>(bytes, 1);
    if (!deliveryPosted_ && !pending_.empty() && !holdableLocked())
        postLocked();
}

void SerialEventQueue::close() {
    closed_ = true;
    releaseHeld();
}

void SerialEventQueue::appendLocked(Event event) {
    pending_.push_back(std::move(event));
    if (!deliveryPosted_)
        postLocked();
}

bool SerialEventQueue::holdableLocked() const {
    return pending_.size() == 1 && std::holds_alternative<QByteArray>(pending_.front()) &&
           static_cast<std::size_t>(std::get<QByteArray>(pending_.front()).size()) < batch_;
}

void SerialEventQueue::postLocked() {
    deliveryPosted_ = true;
    heldSince_.reset();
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
    if (pending_.empty() || holdableLocked()) {
        deliveryPosted_ = false;
        if (!pending_.empty())
            heldSince_ = Clock::now();
    } else {
        postDelivery();
    }
}

void SerialEventQueue::dispatch(Event& event) {
    if (auto* bytes = std::get_if<QByteArray>(&event)) {
        events_->bytesReceived(*bytes);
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
