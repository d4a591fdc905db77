/*
 * Helpers shared by the YModem tests: byte builders, an output that records writes and events,
 * packets framed by hand with framePacket, and a parser that splits a sender's stream back into
 * units. units checks each packet by framing its block number and data field again and comparing
 * the result with the whole received packet, so a wrong complement, CRC or framing byte clears
 * crcOk. describe turns those units into the short text the tests compare against.
 */
#include "ymodem_wire.h"

#include <algorithm>
#include <random>
#include <utility>

namespace travik::transfer::test {

using namespace ymodem;

Bytes bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes repeat(std::uint8_t byte, std::size_t count) {
    return Bytes(count, byte);
}

Bytes randomBytes(std::size_t count, std::uint32_t seed) {
    // mt19937 is fully specified by the standard, so a seed and count give the same bytes
    // everywhere; each byte keeps the low 8 bits of a draw.
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

bool RecordingOutput::write(std::span<const std::uint8_t> bytes) {
    // A refused write leaves written unchanged and reports false to the machine.
    if (!writable)
        return false;
    written.insert(written.end(), bytes.begin(), bytes.end());
    return true;
}

Bytes RecordingOutput::take() {
    // Returns the recording and leaves it empty for the next take.
    return std::exchange(written, {});
}

std::vector<YModemEventKind> RecordingOutput::eventKinds() const {
    std::vector<YModemEventKind> kinds;
    for (const auto& e : events)
        kinds.push_back(e.kind);
    return kinds;
}

bool RecordingOutput::has(YModemEventKind kind) const {
    return std::ranges::any_of(events, [kind](const auto& e) { return e.kind == kind; });
}

Bytes packet(std::uint8_t block, std::span<const std::uint8_t> data, bool longPacket,
             std::uint8_t pad) {
    // The buffer size picks the packet type; framePacket fills the rest, padding the data field
    // with pad.
    Bytes bytes(longPacket ? kLongPacketSize : kShortPacketSize);
    framePacket(bytes, block, data, pad);
    return bytes;
}

Bytes header(std::string_view field) {
    const Bytes data = bytesOf(field);
    // Long only when the field exceeds the short data size; shorter fields are zero-padded, since
    // pad is 0.
    return packet(0, data, data.size() > kShortDataSize, 0);
}

Bytes nullHeader() {
    // An empty field padded with zeros gives the all-zero short block 0.
    return packet(0, {}, false, 0);
}

std::vector<Unit> units(std::span<const std::uint8_t> stream) {
    std::vector<Unit> found;
    std::size_t at = 0;
    while (at < stream.size()) {
        Unit unit;
        const std::uint8_t first = stream[at];
        // Only STX means long; any other first byte is sized as short, but only SOH takes the
        // branch below.
        const std::size_t size = first == STX ? kLongPacketSize : kShortPacketSize;
        // A packet is read only when all its bytes are left; a truncated one falls through and is
        // read one byte at a time.
        if ((first == SOH || first == STX) && stream.size() - at >= size) {
            const auto bytes = stream.subspan(at, size);
            unit.kind = first == STX ? Unit::Long : Unit::Short;
            unit.block = bytes[1];
            // The data field skips the start byte, block number and complement, and leaves out the
            // two CRC bytes.
            unit.data.assign(bytes.begin() + 3, bytes.end() - 2);
            Bytes check(size);
            // The data field is already full length, so the padding adds nothing and the
            // comparison checks the CRC and framing.
            framePacket(check, bytes[1], unit.data, 0);
            unit.crcOk = bytes[2] == 255 - bytes[1] && std::ranges::equal(check, bytes);
            at += size;
        } else if (first == EOT) {
            unit.kind = Unit::Eot;
            ++at;
        } else if (first == CAN && stream.size() - at >= kCancelRun &&
                   std::all_of(stream.begin() + at, stream.begin() + at + kCancelRun,
                               [](std::uint8_t b) { return b == CAN; })) {
            // A CAN run shorter than kCancelRun is not matched here and becomes single Other
            // units.
            unit.kind = Unit::Cancel;
            at += kCancelRun;
        } else {
            // Any other byte becomes a one-byte Other unit.
            ++at;
        }
        found.push_back(std::move(unit));
    }
    return found;
}

std::string describe(std::span<const std::uint8_t> stream) {
    std::string text;
    for (const Unit& unit : units(stream)) {
        if (!text.empty())
            text += ' ';
        switch (unit.kind) {
        case Unit::Short:
        case Unit::Long:
            // "!" marks a packet whose check failed.
            if (!unit.crcOk)
                text += "!";
            if (unit.block != 0)
                text += "B" + std::to_string(unit.block);
            else
                text += unit.data[0] == 0 ? "N" : "H";
            break;
        case Unit::Eot:
            text += "EOT";
            break;
        case Unit::Cancel:
            text += "CAN";
            break;
        case Unit::Other:
            text += "?";
            break;
        }
    }
    return text;
}

} // namespace travik::transfer::test
