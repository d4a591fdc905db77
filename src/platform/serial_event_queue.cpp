#include "platform/serial_event_queue.h"

#include <QMetaObject>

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
            appendLocked(std::move(bytes));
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

void SerialEventQueue::close() {
    closed_ = true;
}

void SerialEventQueue::appendLocked(Event event) {
    pending_.push_back(std::move(event));
    if (deliveryPosted_)
        return;
    deliveryPosted_ = true;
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
    if (pending_.empty())
        deliveryPosted_ = false;
    else
        postDelivery();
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
