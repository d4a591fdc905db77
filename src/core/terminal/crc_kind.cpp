#include "core/terminal/crc_kind.h"

#include "core/terminal/crc.h"

#include <cstdio>

namespace travik::terminal {

CrcKind crcKindOfTypeCode(int crcTypeCode) {
    switch (crcTypeCode) {
    case kCrcTypeCcitt:
        return CrcKind::Ccitt16;
    case kCrcTypeYModem:
        return CrcKind::YModem16;
    case kCrcTypeIeee32:
        return CrcKind::Ieee32;
    default:
        return CrcKind::Ibm16;
    }
}

int crcTypeCodeOf(CrcKind kind) {
    switch (kind) {
    case CrcKind::Ccitt16:
        return kCrcTypeCcitt;
    case CrcKind::YModem16:
        return kCrcTypeYModem;
    case CrcKind::Ieee32:
        return kCrcTypeIeee32;
    case CrcKind::Ibm16:
        break;
    }
    return kCrcTypeIbm;
}

std::string_view crcKindLabel(CrcKind kind) {
    return kCrcKindLabels[static_cast<std::size_t>(kind)];
}

int crcTypeCodeOfComboIndex(int itemIndex) {
    static constexpr std::array<int, 4> codes = {kCrcTypeIbm, kCrcTypeCcitt, kCrcTypeYModem,
                                                 kCrcTypeIeee32};
    if (itemIndex < 0 || itemIndex >= int(codes.size()))
        return kCrcTypeIbm;
    return codes[std::size_t(itemIndex)];
}

int comboIndexOfCrcTypeCode(int crcTypeCode) {
    return static_cast<int>(crcKindOfTypeCode(crcTypeCode));
}

CrcValue computeCrc(CrcKind kind, std::span<const std::uint8_t> data) {
    switch (kind) {
    case CrcKind::Ccitt16:
        return {kind, Crc16CcittUpdate(data, 0xFFFF)};
    case CrcKind::YModem16:
        return {kind, Crc16YModem(data)};
    case CrcKind::Ieee32:
        return {kind, ~Crc32Update(data, 0xFFFFFFFFu)};
    case CrcKind::Ibm16:
        break;
    }
    return {CrcKind::Ibm16, Crc16IbmUpdate(data, 0xFFFF)};
}

CrcWireBytes crcWireBytes(CrcValue crc, CrcSender sender) {
    CrcWireBytes wire;
    const std::uint32_t v = crc.value;
    if (crc.kind == CrcKind::Ieee32) {
        wire.bytes = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8),
                      std::uint8_t(v)};
        wire.size = 4;
        return wire;
    }
    const bool highFirst = sender == CrcSender::YModemBlock ||
                           (sender == CrcSender::SingleSend && crc.kind == CrcKind::YModem16);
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
    if (crc.kind == CrcKind::Ieee32)
        crc32 = crc.value;
    else
        crc16 = static_cast<std::uint16_t>(crc.value);
}

std::optional<std::string> lastCrcText(bool hexParseFailed, bool crcAppended, int crcTypeCode,
                                       const LastCrc& last) {
    if (hexParseFailed || !crcAppended)
        return std::nullopt;
    if (crcTypeCode != kCrcTypeIbm && crcTypeCode != kCrcTypeCcitt &&
        crcTypeCode != kCrcTypeYModem && crcTypeCode != kCrcTypeIeee32)
        return std::nullopt;
    const CrcKind kind = crcKindOfTypeCode(crcTypeCode);
    char digits[9];
    if (kind == CrcKind::Ieee32)
        std::snprintf(digits, sizeof digits, "%08X", unsigned(last.crc32));
    else
        std::snprintf(digits, sizeof digits, "%04X", unsigned(last.crc16));
    return std::string(crcKindLabel(kind)) + ": " + digits;
}

} // namespace travik::terminal
