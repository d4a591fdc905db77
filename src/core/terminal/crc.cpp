/*
 * Computes four CRCs from lookup tables that the header builds at compile time. The two reflected
 * 16-bit kinds share one byte-at-a-time loop. The YModem kind shifts left, most significant bit
 * first, and always starts from 0. CRC32 works eight bytes a step. The Update functions take and
 * return the running register, so callers can feed data in pieces and apply their own start value
 * and final complement.
 */
#include "core/terminal/crc.h"

namespace travik::terminal {

namespace {

std::uint16_t reflected16(std::span<const std::uint8_t> data, std::uint16_t crc,
                          const std::array<std::uint16_t, 256>& table) {
    for (std::uint8_t b : data)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ b) & 0xFFu]);
    return crc;
}

std::uint32_t loadLittleEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

std::uint16_t Crc16IbmUpdate(std::span<const std::uint8_t> data, std::uint16_t crc) {
    return reflected16(data, crc, kCrc16IbmTable);
}

std::uint16_t Crc16CcittUpdate(std::span<const std::uint8_t> data, std::uint16_t crc) {
    return reflected16(data, crc, kCrc16CcittTable);
}

std::uint16_t Crc16YModem(std::span<const std::uint8_t> data) {
    std::uint16_t crc = 0;
    for (std::uint8_t b : data)
        crc = static_cast<std::uint16_t>((crc << 8) ^ kCrc16YModemTable[((crc >> 8) ^ b) & 0xFFu]);
    return crc;
}

std::uint32_t Crc32Update(std::span<const std::uint8_t> data, std::uint32_t crc) {
    const auto& t = kCrc32Tables;
    const std::uint8_t* p = data.data();
    std::size_t n = data.size();
    // Eight bytes a step give the same value as one byte a step, several times faster.
    while (n >= 8) {
        // Only the first word takes the running CRC. Its bytes are the oldest of the eight, so
        // they pass through slices 7 to 4, and the bytes of hi pass through slices 3 to 0. Loading
        // little-endian keeps this independent of the host's byte order.
        const std::uint32_t lo = loadLittleEndian32(p) ^ crc;
        const std::uint32_t hi = loadLittleEndian32(p + 4);
        crc = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^
              t[4][lo >> 24] ^ t[3][hi & 0xFFu] ^ t[2][(hi >> 8) & 0xFFu] ^
              t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    // Fewer than eight bytes remain here, and each one is advanced with slice 0 alone.
    while (n-- > 0)
        crc = (crc >> 8) ^ t[0][(crc ^ *p++) & 0xFFu];
    return crc;
}

} // namespace travik::terminal
