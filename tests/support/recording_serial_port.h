#pragma once

#include "platform/serial_port.h"

#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace travik::test {

// A SerialPort for handler tests: it records every call, refuses what a real port refuses
// (a closed port, invalid line settings), fails on request, and hands injected events to the
// listener at once on the calling thread instead of through the event loop.
class RecordingSerialPort final : public SerialPort {
public:
    enum class Op {
        Open,
        Close,
        ApplyLineSettings,
        Write,
        SetDTR,
        SetRTS,
        SetBreak,
        PulseBreak,
        Drain
    };

    struct Call {
        Op op;
        QString path;          // Open
        LineSettings settings; // Open, ApplyLineSettings
        QByteArray bytes;      // Write
        bool on = false;       // SetDTR, SetRTS, SetBreak

        bool operator==(const Call&) const = default;
    };

    void setEvents(SerialEvents* events, QObject* context) override;
    Expected<void, SerialError> open(const QString& devicePath,
                                     const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override { return open_; }
    Expected<void, SerialError> applyLineSettings(const LineSettings& settings) override;
    Expected<std::size_t, SerialError> write(QByteArrayView bytes,
                                             std::chrono::milliseconds timeout) override;
    Expected<void, SerialError> setDTR(bool on) override;
    Expected<void, SerialError> setRTS(bool on) override;
    Expected<void, SerialError> setBreak(bool on) override;
    Expected<void, SerialError> pulseBreak() override;
    Expected<void, SerialError> drain() override;

    // Every call so far, failed ones included, in order.
    const std::vector<Call>& calls() const { return calls_; }
    // The payload of every write that succeeded, in order.
    const std::vector<QByteArray>& writes() const { return written_; }
    void clearCalls() {
        calls_.clear();
        written_.clear();
    }
    // The settings in force: those of the last successful open or apply.
    const LineSettings& lineSettings() const { return settings_; }
    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }
    bool breakOn() const { return break_; }

    // Calls of this kind fail with the error (after being recorded) until cleared with nullopt.
    void failCalls(Op op, std::optional<SerialError> error);

    // Events as the reader thread would report them.
    void injectLineErrors(LineErrorSet errors);
    void injectBytes(const QByteArray& bytes);
    void injectBreak();
    void injectPortLost(const SerialError& reason);

private:
    std::optional<SerialError> failureFor(Op op) const;
    Expected<void, SerialError> record(Call call);
    Expected<void, SerialError> recordSwitch(Op op, bool on, bool& state);

    SerialEvents* events_ = nullptr;
    std::vector<Call> calls_;
    std::vector<QByteArray> written_;
    std::map<Op, SerialError> failures_;
    LineSettings settings_;
    bool open_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    bool break_ = false;
};

// Readable calls in test failure messages.
void PrintTo(const RecordingSerialPort::Call& call, std::ostream* os);

} // namespace travik::test
