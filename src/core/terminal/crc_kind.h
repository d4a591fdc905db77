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

enum class CrcKind { Ibm16, Ccitt16, YModem16, Ieee32 };

// One kind of CRC: how the settings file codes it, how the kind list and the status bar name
// it, its width, its computation (the final value) and the byte order a single send puts it on
// the wire in (the other senders' orders are in crcWireBytes).
struct CrcKindRow {
    CrcKind kind;
    int code;
    std::string_view label;
    int bits;
    std::uint32_t (*compute)(std::span<const std::uint8_t> data);
    bool singleSendHighByteFirst;
};

// The four kinds, in the order of the kind list's items: CRC16-IBM (code 0), CRC16-CCITT (2),
// CRC16-YModem (3), CRC32 IEEE-802.3 (4).
const std::array<CrcKindRow, 4>& crcKindRows();
const CrcKindRow& crcKindRow(CrcKind kind);
std::string_view crcKindLabel(CrcKind kind);
int crcCodeOf(CrcKind kind);

// The kind a code names; none for every other code.
std::optional<CrcKind> crcKindNamedBy(int code);
// The kind a sender computes for a code: every code that names no kind sends CRC16-IBM.
CrcKind crcKindOfCode(int code);

// The kind of an item of the kind list; no item (or any other index) is CRC16-IBM.
CrcKind crcKindOfItem(int itemIndex);
int itemOfCrcKind(CrcKind kind);

// The kind chosen for every send, as the settings file codes it. A code that names no kind (the
// kind list never makes one, a file edited by hand may hold one) sends CRC16-IBM, names no kind
// on the status bar, and is stored again as it was read.
class CrcChoice {
public:
    CrcChoice() = default;
    explicit CrcChoice(CrcKind kind) : code_(crcCodeOf(kind)) {}
    static CrcChoice ofCode(int code);

    CrcKind kind() const { return crcKindOfCode(code_); }
    std::optional<CrcKind> named() const { return crcKindNamedBy(code_); }
    int code() const { return code_; }

private:
    int code_ = 0;
};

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

// The single send puts each kind in its own order (CRC16-IBM and CRC16-CCITT low byte first,
// CRC16-YModem high byte first); the list send and the raw file send put every 16-bit CRC low
// byte first; the YModem block check goes high byte first; CRC32 always goes most significant
// byte first.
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

// The CRC panel's text for the last CRC of the kind `shown`: nothing (no change to the panel)
// after a failed HEX parse, or when no kind is shown (no CRC appended, or a chosen code that
// names no kind); otherwise the kind's label, ": " and the value in upper-case hex, 4 or 8
// digits.
std::optional<std::string> lastCrcText(bool hexParseFailed, std::optional<CrcKind> shown,
                                       const LastCrc& last);

} // namespace travik::terminal
