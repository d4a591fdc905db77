#include "core/transfer/ymodem_receiver.h"

#include "core/terminal/crc.h"
#include "core/transfer/ymodem_header.h"
#include "core/transfer/ymodem_packet.h"
#include "core/transfer/ymodem_texts.h"

#include <algorithm>
#include <array>

namespace travik::transfer {

namespace {

using namespace ymodem;

// The eleventh failed attempt in a row, like the sender's eleventh NAK, ends the receive.
constexpr int kMaxErrorsInARow = 10;
constexpr std::array<std::uint8_t, 2> kAckC{ACK, C};

std::size_t packetSize(std::uint8_t start) {
    return start == STX ? kLongPacketSize : kShortPacketSize;
}

bool blockCheckHolds(std::span<const std::uint8_t> packet) {
    const auto field = packet.subspan(3, packet.size() - 5);
    const std::uint16_t crc = terminal::Crc16YModem(field);
    return packet[packet.size() - 2] == (crc >> 8) && packet[packet.size() - 1] == (crc & 0xFF);
}

// Where a run of five CAN starts, or the end.
std::size_t findCancelRun(std::span<const std::uint8_t> bytes) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        run = bytes[i] == CAN ? run + 1 : 0;
        if (run == kCancelRun)
            return i + 1 - kCancelRun;
    }
    return bytes.size();
}

} // namespace

void YModemReceiver::start(YModemOutput& out) {
    if (state() != YModemRecvStateCode::SendC)
        return;
    if (!out.write(std::span(&C, 1)))
        return;
    packet_.clear();
    YModemRecvState = static_cast<int>(YModemRecvStateCode::WaitHeader);
    ReceivedFileLength = 0;
    ReceivedBlockCount = 0;
}

void YModemReceiver::receive(std::span<const std::uint8_t> bytes, YModemOutput& out) {
    // What came before the 'C' went out belongs to nothing we asked for.
    if (state() == YModemRecvStateCode::SendC) {
        start(out);
        return;
    }
    // Bytes are taken only as far as the next decision needs them, so a decision sees the same
    // bytes however the stream was cut.
    while (!finished()) {
        const std::size_t needed = settle(out);
        wanted_ = std::max<std::size_t>(needed, 1);
        if (needed == 0 || bytes.empty())
            return;
        const std::size_t taken = std::min(needed, bytes.size());
        packet_.insert(packet_.end(), bytes.begin(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(taken));
        bytes = bytes.subspan(taken);
    }
}

void YModemReceiver::lineQuiet(YModemOutput& out) {
    if (finished())
        return;
    if (state() == YModemRecvStateCode::SendC) {
        start(out);
        return;
    }
    // A cancel that came in the middle of a packet never completes it.
    if (findCancelRun(packet_) < packet_.size()) {
        remoteCancel(out);
        return;
    }
    packet_.clear();
    wanted_ = 1;
    askAgain(out);
}

bool YModemReceiver::cancel(YModemOutput& out) {
    if (finished())
        return false;
    if (state() != YModemRecvStateCode::SendC)
        out.write(kCancelSequence);
    YModemRecvState = static_cast<int>(YModemRecvStateCode::Stopped);
    // Only answers of ours are in flight, never a packet.
    return false;
}

bool YModemReceiver::finished() const {
    return TransferDone || state() == YModemRecvStateCode::Stopped;
}

bool YModemReceiver::plausibleStart(std::span<const std::uint8_t> bytes, bool strict) const {
    if (bytes.empty() || (bytes[0] != SOH && bytes[0] != STX))
        return false;
    if (bytes.size() >= 2) {
        const std::uint8_t block = bytes[1];
        if (state() != YModemRecvStateCode::Data) {
            if (block != 0)
                return false;
        } else if (strict && block != lastBlock_ &&
                   block != static_cast<std::uint8_t>(lastBlock_ + 1)) {
            return false;
        }
    }
    return bytes.size() < 3 || bytes[2] == static_cast<std::uint8_t>(255 - bytes[1]);
}

// Acts on the front of the packet buffer as long as it can; returns how many more bytes the
// next decision needs, 0 once the receive has ended.
std::size_t YModemReceiver::settle(YModemOutput& out) {
    while (!finished()) {
        if (packet_.empty())
            return 1;
        const std::uint8_t first = packet_[0];
        if (first == SOH || first == STX) {
            if (!plausibleStart(packet_, false)) {
                dropFront(1);
                continue;
            }
            const std::size_t size = packetSize(first);
            if (packet_.size() < size)
                return (packet_.size() < 3 ? 3 : size) - packet_.size();
            if (!blockCheckHolds(std::span(packet_).first(size))) {
                onCorruptPacket(out);
                continue;
            }
            switch (state()) {
            case YModemRecvStateCode::WaitHeader:
                onHeaderPacket(out);
                break;
            case YModemRecvStateCode::Data:
                onDataPacket(out);
                break;
            default:
                onNullHeader(out);
                break;
            }
            continue;
        }
        if (first == CAN) {
            const auto run = static_cast<std::size_t>(
                std::ranges::find_if(packet_, [](std::uint8_t b) { return b != CAN; }) -
                packet_.begin());
            if (run >= kCancelRun) {
                remoteCancel(out);
                return 0;
            }
            if (run == packet_.size())
                return kCancelRun - run;
            dropFront(run);
            continue;
        }
        if (first == EOT && state() != YModemRecvStateCode::WaitHeader) {
            dropFront(1);
            onEot(out);
            continue;
        }
        dropFront(1);
    }
    return 0;
}

void YModemReceiver::onHeaderPacket(YModemOutput& out) {
    const std::size_t size = packetSize(packet_[0]);
    const ReceivedHeader header = parseHeader(std::span(packet_).subspan(3, size - 5));
    dropFront(size);
    askedAgain_ = false;
    if (header.nullHeader) {
        // An empty batch: the sender has nothing to send, which is no file received.
        if (out.write(std::span(&ACK, 1))) {
            YModemRecvState = static_cast<int>(YModemRecvStateCode::Stopped);
            emptyBatch_ = true;
            out.event(YModemEvent::of(YModemEventKind::NothingSent, texts::kNoFileSent));
        }
        return;
    }
    ReceivedFileName = plainFileName(header.name);
    ReceivedFileSize = header.size;
    sizeKnown_ = header.sizeKnown;
    if (header.size > kMaxReceiveSize) {
        fail(texts::kReceiveTooLarge, out);
        return;
    }
    ReceivedFileBuffer.clear();
    ReceivedFileBuffer.reserve(static_cast<std::size_t>(header.size));
    out.write(kAckC);
    YModemRecvState = static_cast<int>(YModemRecvStateCode::Data);
    ReceiveProgress = 1;
    ReceivedBlockCount = 1;
    lastBlock_ = 0;
    errorsInARow_ = 0;
    auto accepted = YModemEvent::of(YModemEventKind::HeaderAccepted);
    accepted.name = ReceivedFileName;
    accepted.size = ReceivedFileSize;
    accepted.sizeKnown = sizeKnown_;
    out.event(std::move(accepted));
    ReceiveProgress = 2;
}

void YModemReceiver::onDataPacket(YModemOutput& out) {
    const std::size_t size = packetSize(packet_[0]);
    const std::uint8_t block = packet_[1];
    if (block == static_cast<std::uint8_t>(lastBlock_ + 1)) {
        const auto data = std::span(packet_).subspan(3, size - 5);
        if (!sizeKnown_ && ReceivedFileLength + data.size() > kMaxReceiveSize) {
            fail(texts::kReceiveTooLarge, out);
            return;
        }
        const std::uint64_t missing = ReceivedFileSize - ReceivedFileLength;
        const std::size_t stored =
            sizeKnown_ ? static_cast<std::size_t>(std::min<std::uint64_t>(data.size(), missing))
                       : data.size();
        ReceivedFileBuffer.insert(ReceivedFileBuffer.end(), data.begin(),
                                  data.begin() + static_cast<std::ptrdiff_t>(stored));
        ReceivedFileLength += stored;
        askedAgain_ = false;
        lastBlock_ = block;
        ++ReceivedBlockCount;
        errorsInARow_ = 0;
        premature_ = false;
        dropFront(size);
        out.write(std::span(&ACK, 1));
        return;
    }
    dropFront(size);
    askedAgain_ = false;
    if (block == lastBlock_) {
        // The sender missed our answer; a header sent again still wants its 'C'.
        if (ReceivedBlockCount == 1)
            out.write(kAckC);
        else
            out.write(std::span(&ACK, 1));
        return;
    }
    fail(texts::kUnexpectedBlock, out);
}

void YModemReceiver::onNullHeader(YModemOutput& out) {
    dropFront(packetSize(packet_[0]));
    if (out.write(std::span(&ACK, 1)))
        finishReceive(out);
}

void YModemReceiver::onEot(YModemOutput& out) {
    if (state() == YModemRecvStateCode::Data && sizeKnown_ &&
        ReceivedFileLength < ReceivedFileSize) {
        // An end before the announced size is asked about once. While that request is open an
        // EOT byte is as likely the late rest of a torn packet as the sender's: answering each
        // would send the sender blocks ahead, and a run of them would cancel the receive.
        if (!askedAgain_) {
            premature_ = true;
            askAgain(out);
        }
        return;
    }
    askedAgain_ = false;
    if (!out.write(kAckC))
        return;
    YModemRecvState = static_cast<int>(YModemRecvStateCode::WaitNullHeader);
    ReceiveProgress = 3;
    errorsInARow_ = 0;
}

// A packet whose check failed: the sender may have lost a byte and started again, so the next
// packet start after it is tried before the packet is asked for again.
void YModemReceiver::onCorruptPacket(YModemOutput& out) {
    const auto rest = std::span(packet_).subspan(1);
    const std::size_t cancelAt = findCancelRun(rest);
    std::size_t next = 0;
    while (next < rest.size() && !plausibleStart(rest.subspan(next), true))
        ++next;
    if (next < rest.size() || cancelAt < rest.size()) {
        dropFront(1 + std::min(next, cancelAt));
        return;
    }
    dropFront(packetSize(packet_[0]));
    // One request per damaged transmission: the rest of a torn packet could otherwise ask for
    // the same block again and again, and each answer would send the sender one block ahead.
    if (!askedAgain_)
        askAgain(out);
}

void YModemReceiver::askAgain(YModemOutput& out) {
    askedAgain_ = true;
    if (state() == YModemRecvStateCode::Data) {
        if (++errorsInARow_ > kMaxErrorsInARow) {
            fail(premature_ ? texts::kFileIncomplete : texts::kTooManyErrors, out);
            return;
        }
        out.write(std::span(&NAK, 1));
        return;
    }
    if (state() == YModemRecvStateCode::WaitNullHeader && ++errorsInARow_ > kMaxErrorsInARow) {
        fail(texts::kTooManyErrors, out);
        return;
    }
    // Before the data a NAK would ask an XModem sender for checksums: ask with 'C' instead.
    out.write(std::span(&C, 1));
}

void YModemReceiver::finishReceive(YModemOutput& out) {
    YModemRecvState = static_cast<int>(YModemRecvStateCode::Stopped);
    TransferDone = true;
    out.event(YModemEvent::of(YModemEventKind::Completed));
}

void YModemReceiver::remoteCancel(YModemOutput& out) {
    packet_.clear();
    YModemRecvState = static_cast<int>(YModemRecvStateCode::Stopped);
    out.event(YModemEvent::of(YModemEventKind::RemoteCancelled, texts::kRemoteCancelled,
                              texts::kReceivingCaption));
}

void YModemReceiver::fail(const LocalizedText& message, YModemOutput& out) {
    out.write(kCancelSequence);
    YModemRecvState = static_cast<int>(YModemRecvStateCode::Stopped);
    auto failed = YModemEvent::of(YModemEventKind::Failed, message);
    failed.size = ReceivedFileSize;
    out.event(std::move(failed));
}

void YModemReceiver::dropFront(std::size_t count) {
    packet_.erase(packet_.begin(), packet_.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace travik::transfer
