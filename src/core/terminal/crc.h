#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace travik::terminal {

namespace detail {

// Entry i is i shifted right through eight steps of the reflected polynomial.
template <class T> constexpr std::array<T, 256> reflectedTable(T polynomial) {
    std::array<T, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        T crc = static_cast<T>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<T>((crc & 1u) ? (crc >> 1) ^ polynomial : crc >> 1);
        table[i] = crc;
    }
    return table;
}

// Entry i is i * 256 shifted left through eight steps of the polynomial, kept to 16 bits.
constexpr std::array<std::uint16_t, 256> msbFirstTable16(std::uint16_t polynomial) {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000u) ? (crc << 1) ^ polynomial : crc << 1);
        table[i] = crc;
    }
    return table;
}

// Tables for eight bytes a step: slice k advances a byte that lies k positions further back.
constexpr std::array<std::array<std::uint32_t, 256>, 8> crc32Slices() {
    std::array<std::array<std::uint32_t, 256>, 8> slices{};
    slices[0] = reflectedTable<std::uint32_t>(0xEDB88320u);
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint32_t prev = slices[k - 1][i];
            slices[k][i] = (prev >> 8) ^ slices[0][prev & 0xFFu];
        }
    return slices;
}

} // namespace detail

inline constexpr auto kCrc16IbmTable = detail::reflectedTable<std::uint16_t>(0xA001);
inline constexpr auto kCrc16CcittTable = detail::reflectedTable<std::uint16_t>(0x8408);
inline constexpr auto kCrc16YModemTable = detail::msbFirstTable16(0x1021);
inline constexpr auto kCrc32Tables = detail::crc32Slices();

// CRC16-IBM step (CRC-16/MODBUS): start from 0xFFFF, use the result as it is.
std::uint16_t Crc16IbmUpdate(std::span<const std::uint8_t> data, std::uint16_t crc);

// CRC16-CCITT step (CRC-16/MCRF4XX): start from 0xFFFF, use the result as it is.
std::uint16_t Crc16CcittUpdate(std::span<const std::uint8_t> data, std::uint16_t crc);

// The whole CRC16-YModem (CRC-16/XMODEM) of a block, from 0; also the YModem block check.
std::uint16_t Crc16YModem(std::span<const std::uint8_t> data);

// CRC32 IEEE-802.3 step: start from 0xFFFFFFFF and complement the result.
std::uint32_t Crc32Update(std::span<const std::uint8_t> data, std::uint32_t crc);

} // namespace travik::terminal
