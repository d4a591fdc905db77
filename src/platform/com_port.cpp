/*
 * Keeps the serial settings the user chose and applies them to the line. Each setter stores its
 * value and, while the port is open, applies the whole LineSettings built from all the fields
 * again; when the line refuses, the old value is put back. Connecting first resolves the COM name
 * to a device path. The text forms index the terminal tables by enum value.
 */
#include "platform/com_port.h"

#include "core/terminal/line_settings.h"
#include "platform/output_drain.h"

namespace travik {

ComPort::ComPort(std::unique_ptr<SerialPort> line, DeviceResolver resolver)
    : line_(std::move(line)), resolver_(std::move(resolver)) {}

template <class T> Expected<void, SerialError> ComPort::change(T& field, T value) {
    // The field is set before the line is told, because lineSettings() builds the settings from
    // the fields themselves. On refusal the old value is restored, so the fields stay what the
    // line is running with.
    const T old = field;
    field = value;
    // While the port is closed, the value only waits for the next open, which reads it through
    // lineSettings().
    if (!connected())
        return {};
    auto applied = line_->applyLineSettings(lineSettings());
    if (!applied)
        field = old;
    return applied;
}

Expected<void, SerialError> ComPort::setBaudOrdinal(int ordinal) {
    // The range check keeps baudText(), which indexes the rate list by ordinal, within the list.
    if (ordinal < 0 || ordinal >= int(terminal::kBaudRates.size()))
        return unexpected(
            serialError(0, QStringLiteral("no such rate"), QStringLiteral("没有这个波特率")));
    return change(baudOrdinal_, ordinal);
}

Expected<void, SerialError> ComPort::setCustomBaudRate(int rate) {
    // A custom rate not in use changes nothing on the line: it is kept for when it is chosen.
    if (baudOrdinal_ != terminal::kCustomBaudOrdinal) {
        customBaudRate_ = rate;
        return {};
    }
    return change(customBaudRate_, rate);
}

Expected<void, SerialError> ComPort::setParity(Parity parity) {
    return change(parity_, parity);
}

Expected<void, SerialError> ComPort::setStopBits(StopBits stopBits) {
    return change(stopBits_, stopBits);
}

Expected<void, SerialError> ComPort::setDataBits(int dataBits) {
    if (dataBits < 5 || dataBits > 8)
        return unexpected(serialError(0, QStringLiteral("no such data bits"),
                                      QStringLiteral("没有这个数据位数")));
    return change(dataBits_, dataBits);
}

QString ComPort::baudText() const {
    const auto text = terminal::kBaudRates[std::size_t(baudOrdinal_)];
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ComPort::parityText() const {
    const auto text = terminal::kParityTexts[std::size_t(parity_)];
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString ComPort::stopBitsText() const {
    const auto text = terminal::kStopBitsTexts[std::size_t(stopBits_)];
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

std::optional<Parity> ComPort::parityOfText(const QString& text) {
    // Matching ignores case. The index of the matching text is taken as the enum value, which is
    // the inverse of parityText().
    for (std::size_t i = 0; i < terminal::kParityTexts.size(); ++i)
        if (text.compare(QLatin1String(terminal::kParityTexts[i]), Qt::CaseInsensitive) == 0)
            return Parity(i);
    return std::nullopt;
}

std::optional<StopBits> ComPort::stopBitsOfText(const QString& text) {
    for (std::size_t i = 0; i < terminal::kStopBitsTexts.size(); ++i)
        if (text.compare(QLatin1String(terminal::kStopBitsTexts[i]), Qt::CaseInsensitive) == 0)
            return StopBits(i);
    return std::nullopt;
}

terminal::TComErrors ComPort::comErrorsOf(LineErrorSet errors) {
    // Only these five line errors have a bit in the handlers' set; any other error in `errors` is
    // dropped.
    const std::pair<LineError, terminal::TComError> kinds[] = {
        {LineError::Frame, terminal::ceFrame},
        {LineError::Parity, terminal::ceRxParity},
        {LineError::Overrun, terminal::ceOverrun},
        {LineError::Break, terminal::ceBreak},
        {LineError::BufferOverrun, terminal::ceRxOver}};
    terminal::TComErrors set = 0;
    for (auto [error, bit] : kinds)
        if (errors.contains(error))
            set |= bit;
    return set;
}

LineSettings ComPort::lineSettings() const {
    LineSettings settings;
    // With the custom ordinal, the stored custom rate is used as it is, 0 included. Otherwise the
    // list's rate is used, or 9600 when the ordinal gives none.
    settings.baudRate = baudOrdinal_ == terminal::kCustomBaudOrdinal
                            ? customBaudRate_
                            : int(terminal::baudOfOrdinal(baudOrdinal_).value_or(9600));
    settings.parity = parity_;
    settings.stopBits = stopBits_;
    settings.dataBits = dataBits_;
    return settings;
}

Expected<void, SerialError> ComPort::setConnected(bool connect) {
    if (!connect) {
        line_->close();
        return {};
    }
    // The COM name goes through the resolver at each connect. A name it cannot resolve fails with
    // ENOENT before any open is tried.
    const auto device = resolver_(port_.toStdString());
    if (!device)
        return unexpected(serialError(ENOENT, port_ + QStringLiteral(": no such port"),
                                      port_ + QStringLiteral("：没有这个端口")));
    return line_->open(QString::fromStdString(*device), lineSettings());
}

Expected<void, SerialError> ComPort::write(QByteArrayView bytes) {
    // Room for the whole frame at the line's rate and framing, twice over, and a second more.
    auto written = line_->write(bytes, drainAllowance(bytes.size(), lineSettings()));
    if (!written)
        return unexpected(written.error());
    // A short count becomes an ETIMEDOUT error, so a frame sent only in part fails like any other
    // line error.
    if (*written != std::size_t(bytes.size()))
        return unexpected(serialError(ETIMEDOUT, port_ + QStringLiteral(": write timed out"),
                                      port_ + QStringLiteral("：写入超时")));
    return {};
}

} // namespace travik
