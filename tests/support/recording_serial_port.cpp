/*
 * A SerialPort for tests that logs each call as a Call and decides its outcome in record. Any
 * operation but Open fails with the not-open error while the port is closed, and any operation
 * with a failure armed by failCalls returns that error. State such as settings_, open_ and the
 * switch flags changes only after record succeeds, so a failed call leaves that state as it was
 * but still appears in calls(). The inject methods call the registered SerialEvents listener
 * directly, and PrintTo renders a Call for gtest failure messages.
 */
#include "support/recording_serial_port.h"

namespace travik::test {

// Replaces any earlier listener; with null, the inject methods do nothing.
void RecordingSerialPort::setEvents(SerialEvents* events, QObject*) {
    events_ = events;
}

// The map holds at most one error per op, so a later failCalls for the same op replaces the
// earlier error.
std::optional<SerialError> RecordingSerialPort::failureFor(Op op) const {
    if (auto it = failures_.find(op); it != failures_.end())
        return it->second;
    return std::nullopt;
}

// An error arms the failure for every later call of this op; nullopt disarms it, and erasing an op
// that has no entry changes nothing.
void RecordingSerialPort::failCalls(Op op, std::optional<SerialError> error) {
    if (error)
        failures_[op] = *error;
    else
        failures_.erase(op);
}

Expected<void, SerialError> RecordingSerialPort::record(Call call) {
    // op is read first because call is moved into the log on the next line.
    const Op op = call.op;
    // The call is logged before any check, so a refused or failed call still shows in calls().
    calls_.push_back(std::move(call));
    // Open is exempt because it is the only way out of the closed state: setDTR on a port never
    // opened is logged and returns the not-open error even with no failure armed.
    if (op != Op::Open && !open_)
        return unexpected(serialNotOpenError());
    // The open check comes first, so on a closed port the not-open error wins over an armed
    // failure.
    if (auto failure = failureFor(op))
        return unexpected(*failure);
    return {};
}

Expected<void, SerialError> RecordingSerialPort::open(const QString& devicePath,
                                                      const LineSettings& settings) {
    // Cleared up front, so a failed reopen, from an armed failure or invalid settings, leaves the
    // port closed rather than open with its old settings.
    open_ = false;
    if (auto done = record({Op::Open, devicePath, settings, {}, false}); !done)
        return done;
    if (auto valid = checkLineSettings(settings); !valid)
        return valid;
    settings_ = settings;
    open_ = true;
    // Each successful open starts with all three switches off, so dtr(), rts() and breakOn()
    // report false until they are set again.
    dtr_ = rts_ = break_ = false;
    return {};
}

void RecordingSerialPort::close() {
    // Close bypasses record, so it never fails, even on a closed port or with a failure armed for
    // Close.
    calls_.push_back({Op::Close, {}, {}, {}, false});
    open_ = false;
}

Expected<void, SerialError> RecordingSerialPort::applyLineSettings(const LineSettings& settings) {
    if (auto done = record({Op::ApplyLineSettings, {}, settings, {}, false}); !done)
        return done;
    // Unlike open, a refused apply keeps the port open and the old settings in force.
    if (auto valid = checkLineSettings(settings); !valid)
        return valid;
    settings_ = settings;
    return {};
}

Expected<std::size_t, SerialError> RecordingSerialPort::write(QByteArrayView bytes,
                                                              std::chrono::milliseconds) {
    if (auto done = record({Op::Write, {}, {}, bytes.toByteArray(), false}); !done)
        return unexpected(done.error());
    // Only successful writes reach written_, so writes() can hold fewer entries than the Write
    // calls in calls().
    written_.push_back(bytes.toByteArray());
    return static_cast<std::size_t>(bytes.size());
}

// The requested level is logged in Call::on and copied into the flag only when record succeeds:
// setRTS(true) with a SetRTS failure armed leaves rts() false.
Expected<void, SerialError> RecordingSerialPort::recordSwitch(Op op, bool on, bool& state) {
    auto done = record({op, {}, {}, {}, on});
    if (done)
        state = on;
    return done;
}

Expected<void, SerialError> RecordingSerialPort::setDTR(bool on) {
    return recordSwitch(Op::SetDTR, on, dtr_);
}

Expected<void, SerialError> RecordingSerialPort::setRTS(bool on) {
    return recordSwitch(Op::SetRTS, on, rts_);
}

Expected<void, SerialError> RecordingSerialPort::setBreak(bool on) {
    return recordSwitch(Op::SetBreak, on, break_);
}

// pulseBreak and drain change no recorded state; they only log the call and apply the open and
// failure checks.
Expected<void, SerialError> RecordingSerialPort::pulseBreak() {
    return record({Op::PulseBreak, {}, {}, {}, false});
}

Expected<void, SerialError> RecordingSerialPort::drain() {
    return record({Op::Drain, {}, {}, {}, false});
}

// Each inject method calls the listener synchronously on the calling thread.
void RecordingSerialPort::injectLineErrors(LineErrorSet errors) {
    if (events_)
        events_->lineErrorsReceived(errors);
}

void RecordingSerialPort::injectBytes(const QByteArray& bytes) {
    if (events_)
        events_->bytesReceived(bytes);
}

void RecordingSerialPort::injectBreak() {
    if (events_)
        events_->breakReceived();
}

void RecordingSerialPort::injectPortLost(const SerialError& reason) {
    if (events_)
        events_->portLost(reason);
}

namespace {

const char* opName(RecordingSerialPort::Op op) {
    using Op = RecordingSerialPort::Op;
    switch (op) {
    case Op::Open:
        return "open";
    case Op::Close:
        return "close";
    case Op::ApplyLineSettings:
        return "applyLineSettings";
    case Op::Write:
        return "write";
    case Op::SetDTR:
        return "setDTR";
    case Op::SetRTS:
        return "setRTS";
    case Op::SetBreak:
        return "setBreak";
    case Op::PulseBreak:
        return "pulseBreak";
    case Op::Drain:
        return "drain";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

} // namespace

void PrintTo(const RecordingSerialPort::Call& call, std::ostream* os) {
    using Op = RecordingSerialPort::Op;
    *os << opName(call.op);
    const LineSettings& s = call.settings;
    // Open prints its path and falls through to print the settings as ApplyLineSettings does;
    // Write prints its bytes as space-separated hex; the switches print on or off; the other ops
    // print only their name.
    switch (call.op) {
    case Op::Open:
        *os << ' ' << call.path.toStdString();
        [[fallthrough]];
    case Op::ApplyLineSettings:
        *os << ' ' << s.baudRate << " baud, " << s.dataBits << " data bits, parity "
            << static_cast<int>(s.parity) << ", stop bits " << static_cast<int>(s.stopBits);
        break;
    case Op::Write:
        *os << ' ' << call.bytes.toHex(' ').toStdString();
        break;
    case Op::SetDTR:
    case Op::SetRTS:
    case Op::SetBreak:
        *os << (call.on ? " on" : " off");
        break;
    default:
        break;
    }
}

} // namespace travik::test
