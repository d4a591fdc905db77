#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace travik::terminal {

// The CRC kind as the settings and the combo box code it: 0 CRC16-IBM, 2 CRC16-CCITT,
// 3 CRC16-YModem, 4 CRC32 IEEE-802.3. The senders take every other code as CRC16-IBM.
enum class CrcKind { Ibm16, Ccitt16, YModem16, Ieee32 };

inline constexpr int kCrcTypeIbm = 0;
inline constexpr int kCrcTypeCcitt = 2;
inline constexpr int kCrcTypeYModem = 3;
inline constexpr int kCrcTypeIeee32 = 4;

CrcKind crcKindOfTypeCode(int crcTypeCode);
int crcTypeCodeOf(CrcKind kind);

// The items of the CRC combo box, in their order; an item index maps to a type code.
inline constexpr std::array<std::string_view, 4> kCrcKindLabels = {
    "CRC16-IBM", "CRC16-CCITT", "CRC16-YModem", "CRC32 IEEE-802.3"};
std::string_view crcKindLabel(CrcKind kind);
// Item 0 -> 0, 1 -> 2, 2 -> 3, 3 -> 4; no item (or any other index) -> 0.
int crcTypeCodeOfComboIndex(int itemIndex);
// The item that shows a type code: 2 -> 1, 3 -> 2, 4 -> 3, anything else -> 0.
int comboIndexOfCrcTypeCode(int crcTypeCode);

// Who puts the CRC on the wire decides its byte order; see crcWireBytes.
enum class CrcSender { SingleSend, ListSend, RawFileSend, YModemBlock };

struct CrcValue {
    CrcKind kind = CrcKind::Ibm16;
    std::uint32_t value = 0; // final value; 16 bits for the 16-bit kinds
};

struct CrcWireBytes {
    std::array<std::uint8_t, 4> bytes{};
    std::size_t size = 0;
    std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
};

CrcValue computeCrc(CrcKind kind, std::span<const std::uint8_t> data);

// The single send puts CRC16-IBM and CRC16-CCITT low byte first and CRC16-YModem high byte
// first; the list send and the raw file send put every 16-bit CRC low byte first; the YModem
// block check goes high byte first; CRC32 always goes most significant byte first.
CrcWireBytes crcWireBytes(CrcValue crc, CrcSender sender);

// Appends the CRC of data to frame in the sender's byte order and gives the value appended.
CrcValue appendCrc(std::vector<std::uint8_t>& frame, std::span<const std::uint8_t> data,
                   CrcKind kind, CrcSender sender);

// The last CRC a sender computed, as the status bar shows it.
struct LastCrc {
    std::uint16_t crc16 = 0;
    std::uint32_t crc32 = 0;
    void record(CrcValue crc);
};

// Status panel 5 of ShowLastCrc: nothing (no change to the panel) after a failed HEX parse,
// while no CRC is appended, or for a type code that names no kind; otherwise the kind's
// label, ": " and the value in upper-case hex, 4 or 8 digits.
std::optional<std::string> lastCrcText(bool hexParseFailed, bool crcAppended, int crcTypeCode,
                                       const LastCrc& last);

} // namespace travik::terminal
