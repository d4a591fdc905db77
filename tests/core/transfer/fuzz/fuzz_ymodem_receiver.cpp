// Feeds arbitrary bytes to the YModem receiver, once whole and once cut into small pieces, and
// aborts unless both runs agree, what was stored stays within what the header allowed, and a
// size it accepted or refused is the very number some block 0 of the stream carries.
#include "core/terminal/crc.h"
#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_receiver.h"
#include "support/fuzz_require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace travik::transfer;

using travik::test::Require;

struct Record final : YModemOutput {
    bool write(std::span<const std::uint8_t> bytes) override {
        written.insert(written.end(), bytes.begin(), bytes.end());
        return true;
    }
    void event(YModemEvent event) override {
        kinds.push_back(event.kind);
        events.push_back(std::move(event));
    }
    std::vector<std::uint8_t> written;
    std::vector<YModemEventKind> kinds;
    std::vector<YModemEvent> events;
};

// The size digits of every block 0 in the stream (a packet framed as block 0 whose check holds),
// as text without leading zeros, "0" for zeros alone; nothing when it has no digits. Text, not
// a number, so nothing here can wrap or be cut.
std::vector<std::optional<std::string>> AnnouncedSizes(std::span<const std::uint8_t> stream) {
    using namespace ymodem;
    std::vector<std::optional<std::string>> sizes;
    for (std::size_t at = 0; at + 3 <= stream.size(); ++at) {
        if ((stream[at] != SOH && stream[at] != STX) || stream[at + 1] != 0 ||
            stream[at + 2] != 0xFF)
            continue;
        const std::size_t size = stream[at] == STX ? kLongPacketSize : kShortPacketSize;
        if (stream.size() - at < size)
            continue;
        const auto packet = stream.subspan(at, size);
        const auto field = packet.subspan(3, size - 5);
        const std::uint16_t crc = travik::terminal::Crc16YModem(field);
        if (packet[size - 2] != (crc >> 8) || packet[size - 1] != (crc & 0xFF))
            continue;
        auto digit = std::ranges::find(field, std::uint8_t{0});
        std::string digits;
        if (digit != field.end()) {
            for (++digit; digit != field.end() && *digit >= '0' && *digit <= '9'; ++digit)
                digits.push_back(static_cast<char>(*digit));
        }
        if (digits.empty()) {
            sizes.emplace_back();
            continue;
        }
        digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
        sizes.emplace_back(std::move(digits));
    }
    return sizes;
}

bool LongerOrLarger(const std::string& digits, const std::string& than) {
    return digits.size() != than.size() ? digits.size() > than.size() : digits > than;
}

// A size as the receiver must read these digits: exact up to 64 bits, the largest value above.
bool ReadsAs(const std::string& digits, std::uint64_t size) {
    constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
    if (LongerOrLarger(digits, std::to_string(kLargest)))
        return size == kLargest;
    return digits == std::to_string(size);
}

// Every header the receiver accepted announced at most 128 MiB, and every size it refused was
// over that, each read exactly from one block 0 of the stream.
void CheckSizes(const Record& out, std::span<const std::uint8_t> stream) {
    const auto announced = AnnouncedSizes(stream);
    const std::string limit = std::to_string(kMaxReceiveSize);
    for (const YModemEvent& event : out.events) {
        if (event.kind == YModemEventKind::HeaderAccepted) {
            Require(event.size <= kMaxReceiveSize);
            Require(std::ranges::any_of(announced, [&](const std::optional<std::string>& digits) {
                return digits ? event.sizeKnown && ReadsAs(*digits, event.size)
                              : !event.sizeKnown && event.size == 0;
            }));
        } else if (event.kind == YModemEventKind::Failed && event.size > kMaxReceiveSize) {
            Require(std::ranges::any_of(announced, [&](const std::optional<std::string>& digits) {
                return digits && LongerOrLarger(*digits, limit) && ReadsAs(*digits, event.size);
            }));
        }
    }
}

void CheckSound(const YModemReceiver& receiver) {
    const TransferProgress p = receiver.progress();
    Require(p.ReceivedFileLength == receiver.file().size());
    Require(p.ReceivedFileLength <= kMaxReceiveSize);
    Require(p.ReceivedFileSize == 0 || p.ReceivedFileLength <= p.ReceivedFileSize);
    const std::string& name = receiver.fileName();
    Require(name != "." && name != "..");
    Require(std::ranges::none_of(name, [](char c) {
        return c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    }));
    if (receiver.completed())
        Require(receiver.finished());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);

    YModemReceiver whole;
    Record wholeOut;
    whole.start(wholeOut);
    whole.receive(stream, wholeOut);
    CheckSound(whole);
    CheckSizes(wholeOut, stream);

    YModemReceiver pieces;
    Record piecesOut;
    pieces.start(piecesOut);
    std::size_t piece = 1;
    for (std::size_t at = 0; at < size; at += piece, piece = piece % 13 + 1)
        pieces.receive(stream.subspan(at, std::min(piece, size - at)), piecesOut);
    CheckSound(pieces);

    Require(wholeOut.written == piecesOut.written);
    Require(wholeOut.kinds == piecesOut.kinds);
    Require(whole.file() == pieces.file());
    Require(whole.state() == pieces.state());

    // A quiet line afterwards never breaks what was stored.
    whole.lineQuiet(wholeOut);
    CheckSound(whole);
    return 0;
}
