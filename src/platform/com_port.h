#pragma once

#include "core/common/expected.h"
#include "core/terminal/line_errors.h"
#include "platform/serial_port.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace travik {

// The main window's serial component: a serial line with the properties the handlers set one
// by one (port name, rate, custom rate, parity, stop bits). While connected, a changed line
// setting is applied at once; one the line refuses leaves the old one in force.
class ComPort {
public:
    // The device path behind a COM name, from the latest port enumeration.
    using DeviceResolver = std::function<std::optional<std::string>(const std::string& portName)>;

    ComPort(std::unique_ptr<SerialPort> line, DeviceResolver resolver);

    SerialPort& line() { return *line_; }

    const QString& port() const { return port_; }
    void setPort(const QString& port) { port_ = port; }

    // The rate as an ordinal of the rate list ("Custom" is 0).
    int baudOrdinal() const { return baudOrdinal_; }
    Expected<void, SerialError> setBaudOrdinal(int ordinal);
    int customBaudRate() const { return customBaudRate_; }
    Expected<void, SerialError> setCustomBaudRate(int rate);
    Parity parity() const { return parity_; }
    Expected<void, SerialError> setParity(Parity parity);
    StopBits stopBits() const { return stopBits_; }
    Expected<void, SerialError> setStopBits(StopBits stopBits);
    int dataBits() const { return dataBits_; }
    Expected<void, SerialError> setDataBits(int dataBits);

    // The text forms the settings file and the combo boxes use.
    QString baudText() const;
    QString parityText() const;
    QString stopBitsText() const;
    QString dataBitsText() const { return QString::number(dataBits_); }
    static std::optional<Parity> parityOfText(const QString& text);
    static std::optional<StopBits> stopBitsOfText(const QString& text);
    // The line's errors as the error set the handlers classify.
    static terminal::TComErrors comErrorsOf(LineErrorSet errors);

    LineSettings lineSettings() const;

    bool connected() const { return line_->isOpen(); }
    // Opens the port named by port() with the current settings, or closes it.
    Expected<void, SerialError> setConnected(bool connected);
    // Closing cannot fail: a port that is gone is closed all the same.
    void close() { line_->close(); }

    // Writes the whole frame; an incomplete write is a failure of the line.
    Expected<void, SerialError> write(QByteArrayView bytes);

private:
    template <class T> Expected<void, SerialError> change(T& field, T value);

    std::unique_ptr<SerialPort> line_;
    DeviceResolver resolver_;
    QString port_ = QStringLiteral("COM16");
    int baudOrdinal_ = 7;
    int customBaudRate_ = 0;
    Parity parity_ = Parity::None;
    StopBits stopBits_ = StopBits::One;
    int dataBits_ = 8;
};

} // namespace travik
