#pragma once

#include "core/common/expected.h"

namespace travik {

struct SerialError;

enum class Parity { None, Odd, Even, Mark, Space };

// 1.5 stop bits exist only in the enumeration: no Linux serial driver can send them, so every
// port refuses them as it refuses any other setting it cannot take.
enum class StopBits { One, OnePointFive, Two };

struct LineSettings {
    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;

    bool operator==(const LineSettings&) const = default;
};

// The settings any port refuses before it touches the device: a rate below 1, data bits
// outside 5..8, 1.5 stop bits.
Expected<void, SerialError> checkLineSettings(const LineSettings& settings);

} // namespace travik
