// Feeds arbitrary bytes to the YModem receiver, once whole and once cut into small pieces, and
// aborts unless both runs agree and what was stored stays within what the header allowed.
#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_receiver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace travik::transfer;

void Require(bool holds) {
    if (!holds)
        std::abort();
}

struct Record final : YModemOutput {
    bool write(std::span<const std::uint8_t> bytes) override {
        written.insert(written.end(), bytes.begin(), bytes.end());
        return true;
    }
    void event(YModemEvent event) override { events.push_back(event.kind); }
    std::vector<std::uint8_t> written;
    std::vector<YModemEventKind> events;
};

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

    YModemReceiver pieces;
    Record piecesOut;
    pieces.start(piecesOut);
    std::size_t piece = 1;
    for (std::size_t at = 0; at < size; at += piece, piece = piece % 13 + 1)
        pieces.receive(stream.subspan(at, std::min(piece, size - at)), piecesOut);
    CheckSound(pieces);

    Require(wholeOut.written == piecesOut.written);
    Require(wholeOut.events == piecesOut.events);
    Require(whole.file() == pieces.file());
    Require(whole.state() == pieces.state());

    // A quiet line afterwards never breaks what was stored.
    whole.lineQuiet(wholeOut);
    CheckSound(whole);
    return 0;
}
