/*
 * Builds YModem blocks in arrays the caller owns. framePacket lays out any block and returns its
 * CRC. headerFit measures the name, its zero byte and the decimal size against the two data field
 * sizes. buildHeader uses that fit to decide which of the caller's two packets to fill. Both
 * headerFit and buildHeader count digits through sizeDigits, so they agree on the length.
 */
#include "core/transfer/ymodem_packet.h"

#include "core/terminal/crc.h"

#include <algorithm>
#include <cassert>
#include <charconv>

namespace travik::transfer {

namespace {

// The decimal digits of a size and how many there are.
struct SizeDigits {
    // Any uint32 has at most ten decimal digits, so to_chars always has room here.
    char text[12];
    std::size_t length;
};

SizeDigits sizeDigits(std::uint32_t size) {
    SizeDigits digits{};
    digits.length = static_cast<std::size_t>(
        std::to_chars(digits.text, digits.text + sizeof digits.text, size).ptr - digits.text);
    return digits;
}

} // namespace

std::uint16_t framePacket(std::span<std::uint8_t> packet, std::uint8_t blockNumber,
                          std::span<const std::uint8_t> data, std::uint8_t pad) {
    assert(packet.size() == kShortPacketSize || packet.size() == kLongPacketSize);
    // Five framing bytes: start byte, block number, its complement and two CRC bytes; 133 - 5 =
    // 128.
    const std::size_t fieldSize = packet.size() - 5;
    assert(data.size() <= fieldSize);
    packet[0] = packet.size() == kLongPacketSize ? ymodem::STX : ymodem::SOH;
    packet[1] = blockNumber;
    // Block 0 gets 255, block 1 gets 254.
    packet[2] = static_cast<std::uint8_t>(255 - blockNumber);
    const auto field = packet.subspan(3, fieldSize);
    std::ranges::copy(data, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(data.size()), field.end(), pad);
    const std::uint16_t crc = terminal::Crc16YModem(field);
    packet[3 + fieldSize] = static_cast<std::uint8_t>(crc >> 8);
    packet[4 + fieldSize] = static_cast<std::uint8_t>(crc & 0xFF);
    return crc;
}

HeaderFit headerFit(std::string_view fileName, std::uint32_t fileSize) {
    // For example, "a.txt" (5) + 1 + "1000" (4) = 10 bytes, which gives Short.
    const std::size_t needed = fileName.size() + 1 + sizeDigits(fileSize).length;
    if (needed <= kShortDataSize)
        return HeaderFit::Short;
    if (needed <= kLongDataSize)
        return HeaderFit::Long;
    return HeaderFit::TooLong;
}

std::uint16_t buildHeader(std::string_view fileName, std::uint32_t fileSize,
                          ShortPacket& shortPacket, LongPacket& longPacket) {
    const HeaderFit fit = headerFit(fileName, fileSize);
    // Both packets are left untouched.
    if (fit == HeaderFit::TooLong)
        return 0;
    // The zero fill supplies the byte that ends the name and the zeros after the digits.
    std::array<std::uint8_t, kLongDataSize> field{};
    std::ranges::copy(fileName, field.begin());
    const SizeDigits digits = sizeDigits(fileSize);
    std::copy_n(digits.text, digits.length, field.begin() + fileName.size() + 1);
    if (fit == HeaderFit::Short)
        return framePacket(shortPacket, 0, std::span(field).first(kShortDataSize), 0);
    return framePacket(longPacket, 0, field, 0);
}

void buildNullHeader(ShortPacket& packet) {
    framePacket(packet, 0, {}, 0);
}

} // namespace travik::transfer
