#pragma once

#include "core/common/expected.h"
#include "platform/line_errors.h"
#include "platform/line_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

class QObject;

namespace travik {

// Why a serial operation failed, with a text the window can show in either interface language.
struct SerialError {
    int code = 0;     // errno, 0 when the reason is not a system error
    QString text;     // in English
    QString textZh{}; // in Chinese; a reason given in English alone shows so in both

    QString in(int uiLanguage) const;
};

// A reason of the serial line's own, in both languages.
SerialError serialError(int code, const QString& en, const QString& zh);
// "<subject>: <the system's reason for code>", the reason in each language's words.
SerialError serialErrorFromErrno(int code, const QString& subject);
SerialError serialNotOpenError();

// What a serial port reports while it is open.
//
// Delivery: every method is called on the thread of the context QObject given to
// SerialPort::setEvents, through queued invocations (QMetaObject::invokeMethod with
// Qt::QueuedConnection), never on the port's reader thread. Events come in the order the line
// produced them; within one reading the order is line errors, then the bytes, then the break.
// Bytes are never dropped, split out of order or duplicated; consecutive readings may arrive
// merged into one bytesReceived call. After close() returns, bytes that were already taken from
// the device are still delivered, but no line error, break or loss of the closed session is.
// While a handler runs, even inside a modal dialog's nested event loop, no further event is
// delivered; what came meanwhile follows, in order, once it returns.
class SerialEvents {
public:
    // The driver counted line errors since the previous reading.
    virtual void lineErrorsReceived(LineErrorSet errors) = 0;
    virtual void bytesReceived(const QByteArray& bytes) = 0;
    // Bytes a receive tap (see SerialPort::setReceiveTap) has already taken on the reader
    // thread, in the same order among the other events: the listener's copy, for the views.
    // They may come up to SerialEventQueue::kHoldLimit late. A listener that only feeds the
    // tap's owner has nothing to do with them.
    virtual void tappedBytesReceived(const QByteArray& bytes) { (void)bytes; }
    // A break condition arrived (it also comes as LineError::Break in the error set before it).
    virtual void breakReceived() = 0;
    // The device hung up, was unplugged or failed: reported once per open; the port stays open
    // (writes fail) until its owner closes it.
    virtual void portLost(const SerialError& reason) = 0;

protected:
    ~SerialEvents() = default;
};

// Takes received bytes on the port's reader thread, before the listener sees them: a transfer's
// worker reads the far end without a detour through the listener's thread. It must be quick and
// must not call the port.
class ReceiveTap {
public:
    // Gives how many more bytes the tap needs before it can act: the rest of a packet is on its
    // way, and the reader may sleep through part of the time it takes on the line. 0 when it has
    // acted on these: what it wants next answers what it has just written, which is not yet on
    // the line, so there is nothing to pace.
    virtual std::size_t tapped(std::span<const std::uint8_t> bytes) = 0;

protected:
    ~ReceiveTap() = default;
};

// One serial line, opened by its device path.
//
// Threads: setEvents, open, close and applyLineSettings belong to the thread of the events'
// context. write, setDTR, setRTS, setBreak, pulseBreak, drain and isOpen may also be called from
// a worker thread; they are serialised with each other and with close, which wakes a write that
// waits for room.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Where the events of the next open go. The port must be closed before the context goes,
    // and `events` must stay valid while the context has calls queued, so normally the context
    // is the listener itself. Null drops all events.
    virtual void setEvents(SerialEvents* events, QObject* context) = 0;

    // Opens the device with the settings, DTR and RTS off. An open port is closed first.
    virtual Expected<void, SerialError> open(const QString& devicePath,
                                             const LineSettings& settings) = 0;
    // Closing a closed port does nothing.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // New line settings for the open port; a refused setting leaves the old ones in force.
    virtual Expected<void, SerialError> applyLineSettings(const LineSettings& settings) = 0;

    // Writes the bytes, waiting for room up to `timeout`; gives back how many were written
    // (fewer when the time ran out) or the failure of a port that is gone.
    virtual Expected<std::size_t, SerialError> write(QByteArrayView bytes,
                                                     std::chrono::milliseconds timeout) = 0;

    // A device without modem lines (a pseudo-terminal) accepts DTR and RTS changes quietly.
    virtual Expected<void, SerialError> setDTR(bool on) = 0;
    virtual Expected<void, SerialError> setRTS(bool on) = 0;
    // Turning the break on waits first until the bytes already written have left.
    virtual Expected<void, SerialError> setBreak(bool on) = 0;
    // One break the far end can see: waits until the written bytes have left, holds the break
    // for breakHoldTime of the current rate, releases it.
    virtual Expected<void, SerialError> pulseBreak() = 0;
    // Waits until the written bytes have left the device.
    virtual Expected<void, SerialError> drain() = 0;

    // From now on every received byte goes to `tap` first, on the reader thread, bytes read
    // before and not yet delivered among them; the listener then gets them through
    // tappedBytesReceived. The tap stays across close and open. Null ends the tapping: once
    // this returns the tap is called no more. A port without a reader thread ignores it and
    // hands every byte to bytesReceived. Any thread but the tap's own call.
    virtual void setReceiveTap(ReceiveTap* tap) { (void)tap; }
    // Every wait for written bytes to leave ends with an error when they have not left in twice
    // their time on the wire and a second more (flow control holding the line), or when the
    // port is closed meanwhile.
};

// How long a break is held: 11 bit times at the rate (a whole character with parity and stop
// bits and one more), and at least 1 ms.
std::chrono::microseconds breakHoldTime(int baudRate);

} // namespace travik
