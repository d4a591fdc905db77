#include "platform/line_settings.h"

#include "platform/serial_port.h"

#include <cerrno>

namespace travik {

Expected<void, SerialError> checkLineSettings(const LineSettings& settings) {
    if (settings.baudRate < 1)
        return unexpected(SerialError{
            EINVAL, QStringLiteral("Baud rate %1 is not a valid rate").arg(settings.baudRate)});
    if (settings.dataBits < 5 || settings.dataBits > 8)
        return unexpected(SerialError{
            EINVAL,
            QStringLiteral("%1 data bits are not supported (5 to 8)").arg(settings.dataBits)});
    if (settings.stopBits == StopBits::OnePointFive)
        return unexpected(
            SerialError{EINVAL, QStringLiteral("1.5 stop bits are not supported on this system")});
    return {};
}

} // namespace travik
