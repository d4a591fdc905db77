#pragma once

#include "core/transfer/ymodem_events.h"
#include "core/transfer/ymodem_packet.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// What the YModem tests need around a machine: an output that records, packets built by hand
// and the sender's stream read back as packets.
namespace travik::transfer::test {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(std::string_view text);
Bytes concat(std::initializer_list<Bytes> parts);
Bytes repeat(std::uint8_t byte, std::size_t count);
Bytes randomBytes(std::size_t count, std::uint32_t seed);

// Records what a machine writes and tells, in order; writes fail while `writable` is false.
class RecordingOutput final : public YModemOutput {
public:
    bool write(std::span<const std::uint8_t> bytes) override;
    void event(YModemEvent event) override { events.push_back(std::move(event)); }

    // Everything written since the last take, and forget it.
    Bytes take();
    std::vector<YModemEventKind> eventKinds() const;
    bool has(YModemEventKind kind) const;

    Bytes written;
    std::vector<YModemEvent> events;
    bool writable = true;
};

// A data block or header as a sender frames it.
Bytes packet(std::uint8_t block, std::span<const std::uint8_t> data, bool longPacket,
             std::uint8_t pad = ymodem::SUB);
// Block 0 with the data field given (zeros after it), short unless the field needs more.
Bytes header(std::string_view field);
Bytes nullHeader();

// One unit of a sender's stream.
struct Unit {
    enum Kind { Short, Long, Eot, Cancel, Other } kind = Other;
    std::uint8_t block = 0;
    Bytes data; // the data field
    bool crcOk = false;
};
// Reads a sender's output back; bytes that start no packet become Other units of one byte.
std::vector<Unit> units(std::span<const std::uint8_t> stream);
// "H" a header, "N" the null header, "B<n>" a data block, "EOT", "CAN", "?"; blank-separated.
std::string describe(std::span<const std::uint8_t> stream);

} // namespace travik::transfer::test
