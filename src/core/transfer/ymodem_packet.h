#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// YModem on the wire: its control bytes, the two packet sizes and how blocks are framed. Every
// multi-byte value goes high byte first; the block check is the CRC16-YModem of the data field.
namespace travik::transfer {

namespace ymodem {
inline constexpr std::uint8_t SOH = 0x01; // starts a 133-byte packet
inline constexpr std::uint8_t STX = 0x02; // starts a 1029-byte packet
inline constexpr std::uint8_t EOT = 0x04; // end of the file's data
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t NAK = 0x15;
inline constexpr std::uint8_t CAN = 0x18; // a run of five cancels the transfer
inline constexpr std::uint8_t C = 0x43;   // the receiver asks for a file, CRC mode
inline constexpr std::uint8_t SUB = 0x1A; // padding of the last data block
} // namespace ymodem

inline constexpr std::size_t kShortDataSize = 128;
inline constexpr std::size_t kLongDataSize = 1024;
inline constexpr std::size_t kShortPacketSize = kShortDataSize + 5;
inline constexpr std::size_t kLongPacketSize = kLongDataSize + 5;
inline constexpr std::size_t kCancelRun = 5;
// What either side sends to cancel the transfer.
inline constexpr std::array<std::uint8_t, kCancelRun> kCancelSequence{
    ymodem::CAN, ymodem::CAN, ymodem::CAN, ymodem::CAN, ymodem::CAN};

// The largest file a send carries: the file send buffer.
inline constexpr std::uint32_t kMaxSendSize = 16'777'216;
// The largest size a received header may announce.
inline constexpr std::uint64_t kMaxReceiveSize = 134'217'728;

using ShortPacket = std::array<std::uint8_t, kShortPacketSize>;
using LongPacket = std::array<std::uint8_t, kLongPacketSize>;

// Frames one block in place: SOH or STX by the packet's size, the block number and its
// complement, the data followed by `pad` up to the data field's size, the CRC high byte first.
// `data` is at most the data field's size. Returns the CRC.
std::uint16_t framePacket(std::span<std::uint8_t> packet, std::uint8_t blockNumber,
                          std::span<const std::uint8_t> data, std::uint8_t pad);

// How block 0 carries a file name and size: the name, one zero byte and the size's decimal
// digits fit the short packet, else the long one, else nothing.
enum class HeaderFit { Short, Long, TooLong };
HeaderFit headerFit(std::string_view fileName, std::uint32_t fileSize);

// Builds block 0 (name, zero, decimal size, zeros) into the packet its fit names; nothing when
// the name does not fit. Returns the CRC.
std::uint16_t buildHeader(std::string_view fileName, std::uint32_t fileSize,
                          ShortPacket& shortPacket, LongPacket& longPacket);

// The null header that ends the batch: block 0, 128 zero bytes, CRC 0.
void buildNullHeader(ShortPacket& packet);

// The size of the next data block for `remaining` file bytes: 1024 bytes from 129 up, 128 from
// 1 to 128, nothing (end of data) at 0.
constexpr std::size_t dataBlockSize(std::uint64_t remaining) {
    return remaining > kShortDataSize ? kLongDataSize : remaining > 0 ? kShortDataSize : 0;
}

} // namespace travik::transfer
