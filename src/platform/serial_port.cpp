#include "platform/serial_port.h"

#include <algorithm>
#include <cstring>

namespace travik {

SerialError serialErrorFromErrno(int code, const QString& subject) {
    return {code, subject + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code))};
}

SerialError serialNotOpenError() {
    return {0, QStringLiteral("The serial port is not open")};
}

std::chrono::microseconds breakHoldTime(int baudRate) {
    using std::chrono::microseconds;
    constexpr long long bits = 11;
    const long long rate = std::max(baudRate, 1);
    const microseconds hold{(bits * 1'000'000 + rate - 1) / rate};
    return std::max(hold, microseconds{1000});
}

} // namespace travik
