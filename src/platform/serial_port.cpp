/*
 * Builds the serial port's failure reasons in both interface languages and works out how long a
 * break is held for a given baud rate.
 */
#include "platform/serial_port.h"

#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"
#include "platform/qt_text.h"

#include <algorithm>

namespace travik {

QString SerialError::in(int uiLanguage) const {
    // Chinese is given only when a Chinese text exists; an error made with an empty Chinese text
    // shows its English text in both languages.
    return uiLanguage == kChineseLanguage && !textZh.isEmpty() ? textZh : text;
}

SerialError serialError(int code, const QString& en, const QString& zh) {
    return {code, en, zh};
}

SerialError serialErrorFromErrno(int code, const QString& subject) {
    const std::string what = utf8Text(subject);
    return serialError(code, qtText(WithSystemReason(what, code, kEnglishLanguage)),
                       qtText(WithSystemReason(what, code, kChineseLanguage)));
}

SerialError serialNotOpenError() {
    return serialError(0, QStringLiteral("The serial port is not open"),
                       QStringLiteral("串口未打开"));
}

std::chrono::microseconds breakHoldTime(int baudRate) {
    using std::chrono::microseconds;
    constexpr long long bits = 11;
    // A rate of zero or below is counted as 1, giving an eleven-second hold rather than a division
    // by zero.
    const long long rate = std::max(baudRate, 1);
    // Rounds the 11 bit times up to whole microseconds: at 9600 baud, (11,000,000 + 9,599) / 9,600
    // gives 1146 µs; at 115200 it gives 96 µs, which the next line raises to 1 ms.
    const microseconds hold{(bits * 1'000'000 + rate - 1) / rate};
    return std::max(hold, microseconds{1000});
}

} // namespace travik
