/*
 * Keeps one table that ties each CRC kind to its settings code, list position, label, width and
 * final computation, and every lookup here reads that table. The compute wrappers apply each
 * kind's start value and, for CRC32, the final complement, so a row's function gives the finished
 * value. A send goes through computeCrc, then crcWireBytes, and appendCrc does both. LastCrc keeps
 * the 16-bit and 32-bit values apart, so lastCrcText can show whichever width the panel's kind
 * has.
 */
#include "core/terminal/crc_kind.h"

#include "core/terminal/crc.h"

#include <algorithm>
#include <cstdio>

namespace travik::terminal {

namespace {

std::uint32_t crc16Ibm(std::span<const std::uint8_t> data) {
    return Crc16IbmUpdate(data, 0xFFFF);
}

std::uint32_t crc16Ccitt(std::span<const std::uint8_t> data) {
    return Crc16CcittUpdate(data, 0xFFFF);
}

std::uint32_t crc16YModem(std::span<const std::uint8_t> data) {
    return Crc16YModem(data);
}

std::uint32_t crc32Ieee(std::span<const std::uint8_t> data) {
    return ~Crc32Update(data, 0xFFFFFFFFu);
}

// Row order is the kind list's item order, so an item index indexes this array directly. Code 1 is
// in no row and falls back like any other unknown code.
constexpr std::array<CrcKindRow, 4> kRows = {{
    {CrcKind::Ibm16, 0, "CRC16-IBM", 16, crc16Ibm, false},
    {CrcKind::Ccitt16, 2, "CRC16-CCITT", 16, crc16Ccitt, false},
    {CrcKind::YModem16, 3, "CRC16-YModem", 16, crc16YModem, true},
    {CrcKind::Ieee32, 4, "CRC32 IEEE-802.3", 32, crc32Ieee, true},
}};

const CrcKindRow* rowOfCode(int code) {
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [code](const CrcKindRow& r) { return r.code == code; });
    return row == kRows.end() ? nullptr : &*row;
}

} // namespace

const std::array<CrcKindRow, 4>& crcKindRows() {
    return kRows;
}

const CrcKindRow& crcKindRow(CrcKind kind) {
    // Every enumerator has a row, so itemOfCrcKind never returns the end index here.
    return kRows[std::size_t(itemOfCrcKind(kind))];
}

std::string_view crcKindLabel(CrcKind kind) {
    return crcKindRow(kind).label;
}

int crcCodeOf(CrcKind kind) {
    return crcKindRow(kind).code;
}

std::optional<CrcKind> crcKindNamedBy(int code) {
    if (const CrcKindRow* row = rowOfCode(code))
        return row->kind;
    return std::nullopt;
}

CrcKind crcKindOfCode(int code) {
    // Code 1 or 7, for example, finds no row and gives CRC16-IBM.
    return crcKindNamedBy(code).value_or(CrcKind::Ibm16);
}

CrcKind crcKindOfItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= int(kRows.size()))
        return CrcKind::Ibm16;
    return kRows[std::size_t(itemIndex)].kind;
}

int itemOfCrcKind(CrcKind kind) {
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [kind](const CrcKindRow& r) { return r.kind == kind; });
    return int(row - kRows.begin());
}

CrcChoice CrcChoice::ofCode(int code) {
    CrcChoice choice;
    choice.code_ = code;
    return choice;
}

CrcValue computeCrc(CrcKind kind, std::span<const std::uint8_t> data) {
    return {kind, crcKindRow(kind).compute(data)};
}

CrcWireBytes crcWireBytes(CrcValue crc, CrcSender sender) {
    const CrcKindRow& row = crcKindRow(crc.kind);
    CrcWireBytes wire;
    const std::uint32_t v = crc.value;
    // CRC32 ignores the sender: 0x12345678 goes out as 12 34 56 78.
    if (row.bits == 32) {
        wire.bytes = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                      std::uint8_t(v)};
        wire.size = 4;
        return wire;
    }
    // List and raw file sends keep this false, so 0xABCD goes out as CD AB.
    bool highFirst = false;
    switch (sender) {
    case CrcSender::SingleSend:
        highFirst = row.singleSendHighByteFirst;
        break;
    case CrcSender::YModemBlock:
        highFirst = true;
        break;
    case CrcSender::ListSend:
    case CrcSender::RawFileSend:
        break;
    }
    const std::uint8_t high = std::uint8_t(v >> 8);
    const std::uint8_t low = std::uint8_t(v);
    wire.bytes =
        highFirst ? std::array<std::uint8_t, 4>{high, low} : std::array<std::uint8_t, 4>{low, high};
    wire.size = 2;
    return wire;
}

CrcValue appendCrc(std::vector<std::uint8_t>& frame, std::span<const std::uint8_t> data,
                   CrcKind kind, CrcSender sender) {
    const CrcValue crc = computeCrc(kind, data);
    const CrcWireBytes wire = crcWireBytes(crc, sender);
    frame.insert(frame.end(), wire.view().begin(), wire.view().end());
    return crc;
}

void LastCrc::record(CrcValue crc) {
    // Only the field of the kind's width changes; the other keeps its earlier value.
    if (crcKindRow(crc.kind).bits == 32)
        crc32 = crc.value;
    else
        crc16 = static_cast<std::uint16_t>(crc.value);
}

std::optional<std::string> lastCrcText(bool hexParseFailed, std::optional<CrcKind> shown,
                                       const LastCrc& last) {
    if (hexParseFailed || !shown)
        return std::nullopt;
    const CrcKindRow& row = crcKindRow(*shown);
    char digits[9];
    if (row.bits == 32)
        std::snprintf(digits, sizeof digits, "%08X", unsigned(last.crc32));
    else
        std::snprintf(digits, sizeof digits, "%04X", unsigned(last.crc16));
    // For example, CRC16-CCITT with 0x0A3F gives "CRC16-CCITT: 0A3F". Nine chars hold eight digits
    // and the terminator.
    return std::string(row.label) + ": " + digits;
}

} // namespace travik::terminal
