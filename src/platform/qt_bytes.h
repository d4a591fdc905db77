#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>

namespace travik {

// The cores take bytes as spans; Qt hands them over as QByteArray. No copy is made.
inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

} // namespace travik
