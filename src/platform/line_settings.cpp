/*
 * Checks line settings before any port touches the device, stopping at the first failing check
 * with an EINVAL SerialError carrying English and Chinese text.
 */
#include "platform/line_settings.h"

#include "platform/serial_port.h"

#include <cerrno>

namespace travik {

Expected<void, SerialError> checkLineSettings(const LineSettings& settings) {
    // Zero or negative rates fail. No upper limit is enforced here.
    if (settings.baudRate < 1)
        return unexpected(serialError(
            EINVAL, QStringLiteral("Baud rate %1 is not a valid rate").arg(settings.baudRate),
            QStringLiteral("波特率 %1 不是有效的速率").arg(settings.baudRate)));
    // 5 to 8 inclusive; 4 or 9 is refused.
    if (settings.dataBits < 5 || settings.dataBits > 8)
        return unexpected(serialError(
            EINVAL,
            QStringLiteral("%1 data bits are not supported (5 to 8)").arg(settings.dataBits),
            QStringLiteral("不支持 %1 个数据位（只支持 5 到 8 个）").arg(settings.dataBits)));
    // Parity and the other stop-bit values pass unchecked.
    if (settings.stopBits == StopBits::OnePointFive)
        return unexpected(
            serialError(EINVAL, QStringLiteral("1.5 stop bits are not supported on this system"),
                        QStringLiteral("本系统不支持 1.5 个停止位")));
    return {};
}

} // namespace travik
