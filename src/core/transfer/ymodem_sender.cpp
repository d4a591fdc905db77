/*
 * Sends one file over YModem as the receiver's answers arrive: receive hands each byte to answer,
 * which reads the current send state and moves the transfer through handshake, header, data
 * blocks, the EOT exchange and the null header. Each packet is built into YModemPacket128 or
 * YModemPacket1K, with YModemPacketKind saying which, so a NAK resends it unchanged through
 * writeCounted. The state code and counters live in the YModemMachine fields the window reads.
 * Nothing is written before the receiver's first 'C', and once finished() holds, further bytes are
 * dropped.
 */
#include "core/transfer/ymodem_sender.h"

#include "core/transfer/ymodem_texts.h"

#include <algorithm>

namespace travik::transfer {

namespace {

using namespace ymodem;

constexpr int kMaxRetries = 10;
constexpr std::uint8_t kNakError = NAK;

} // namespace

// Refusals come in a fixed order: a bad name first, then the size, then the header fit, so a too
// large file is reported before a too long name.
Expected<void, LocalizedText> checkSendable(std::string_view fileName, std::size_t fileSize) {
    if (fileName.empty() || fileName.find('\0') != std::string_view::npos)
        return unexpected(texts::kNoFileName);
    if (fileSize > kMaxSendSize)
        return unexpected(texts::kFileTooLarge);
    if (headerFit(fileName, static_cast<std::uint32_t>(fileSize)) == HeaderFit::TooLong)
        return unexpected(texts::kFileNameTooLong);
    return {};
}

YModemSender::YModemSender(std::string fileName, std::vector<std::uint8_t> file)
    : fileName_(std::move(fileName)), file_(std::move(file)) {
    FileSending = true;
    // The min keeps the announced total within kMaxSendSize, and bytes past it are never sent.
    FileSendTotal = static_cast<std::uint32_t>(std::min<std::size_t>(file_.size(), kMaxSendSize));
    YModemSendState = static_cast<int>(YModemSendStateCode::Handshake);
}

void YModemSender::start(YModemOutput&) {}

void YModemSender::receive(std::span<const std::uint8_t> bytes, YModemOutput& out) {
    for (const std::uint8_t byte : bytes) {
        if (finished())
            return;
        answer(byte, out);
    }
}

void YModemSender::lineQuiet(YModemOutput&) {}

// Before the receiver's 'C' nothing has gone out, so no cancel bytes are written and false is
// returned. Later the cancel sequence goes out and true is returned. Cancelling a finished send
// does nothing.
bool YModemSender::cancel(YModemOutput& out) {
    if (finished())
        return false;
    const bool inTransfer = state() != YModemSendStateCode::Handshake;
    if (inTransfer)
        out.write(kCancelSequence);
    FileSending = false;
    YModemSendState = static_cast<int>(YModemSendStateCode::Stopped);
    return inTransfer;
}

bool YModemSender::finished() const {
    return TransferDone || !FileSending || state() == YModemSendStateCode::Stopped;
}

// One byte of the far end's answers. The answer tests look at the bytes since the last accepted
// answer as each one arrives, so how the bytes were cut into pieces changes nothing.
void YModemSender::answer(std::uint8_t byte, YModemOutput& out) {
    // This is taken before the new byte is recorded, so it tells whether the previous byte since
    // the last accepted answer was ACK. A 'C' right after that ACK reads as ACK 'C'.
    const bool afterAck = answerLength_ > 0 && lastByte_ == ACK;
    ++answerLength_;
    lastByte_ = byte;
    canRun_ = byte == CAN ? canRun_ + 1 : 0;

    const auto current = state();
    // In Handshake only 'C' counts, and CAN runs are ignored here because the cancel test comes
    // after.
    if (current == YModemSendStateCode::Handshake) {
        if (byte == C) {
            emptyAnswers();
            sendHeader(out);
        }
        return;
    }
    if (canRun_ >= kCancelRun) {
        remoteCancel(out);
        return;
    }
    // A 'C' on its own, where ACK 'C' or the null header's ACK is awaited, is a receiver that
    // purged and asks again.
    const bool ackC = byte == C && afterAck;
    // For example, ACK then 'C' gives ackC, while a 'C' with no ACK before it counts as a NAK.
    const bool nakLike = byte == NAK || (byte == C && !afterAck);
    switch (current) {
    case YModemSendStateCode::HeaderSent:
        if (ackC) {
            emptyAnswers();
            startData(out);
        } else if (nakLike) {
            onNak(out);
        }
        break;
    case YModemSendStateCode::Data:
        if (byte == ACK) {
            emptyAnswers();
            showStatus(texts::kTransferringData, out);
            if (YModemSentBytes < FileSendTotal)
                sendNextBlock(out);
            else
                endData(out);
        } else if (byte == NAK) {
            onNak(out);
        }
        break;
    case YModemSendStateCode::EndOfData:
        if (ackC) {
            emptyAnswers();
            YModemRetries = 0;
            YModemSendState = static_cast<int>(YModemSendStateCode::NullHeaderSent);
            buildNullHeader(YModemPacket128);
            YModemPacketKind = 1;
            writeCounted(YModemPacket128, out);
        } else if (nakLike) {
            emptyAnswers();
            // The first NAK or lone 'C' after the first EOT moves phase 1 to 2 and sends the
            // second EOT, leaving phase 3. Later ones find phase 3 and send nothing.
            if (YModemEndPhase == 1)
                YModemEndPhase = 2;
            if (YModemEndPhase == 2 && YModemPacketKind == 3) {
                showStatus(texts::kSecondEndCommand, out);
                YModemEndPhase = 3;
                writeCounted(std::span(&EOT, 1), out);
            }
        }
        break;
    case YModemSendStateCode::NullHeaderSent:
        // A receiver that lost the null header asks for the next file with 'C'.
        if (nakLike)
            onNak(out);
        else if (byte == ACK)
            complete(out);
        break;
    default:
        break;
    }
}

void YModemSender::sendHeader(YModemOutput& out) {
    YModemBlockCrc = buildHeader(fileName_, FileSendTotal, YModemPacket128, YModemPacket1K);
    YModemSendState = static_cast<int>(YModemSendStateCode::HeaderSent);
    // A header whose name and size fit the short block goes out as 128 bytes, otherwise as 1K, and
    // resendInFlight picks the same buffer on a NAK.
    YModemPacketKind = headerFit(fileName_, FileSendTotal) == HeaderFit::Short ? 1 : 2;
    resetCounts(1);
    resendInFlight(out);
    out.event(YModemEvent::of(YModemEventKind::HeaderSent));
}

void YModemSender::resetCounts(int blockCount) {
    YModemRetries = 0;
    YModemLastError = 0;
    BytesSent = 0;
    YModemSentBytes = 0;
    YModemBlockNumber = 0;
    YModemBlockCount = blockCount;
}

void YModemSender::startData(YModemOutput& out) {
    // This zeroes BytesSent again, so the header's bytes do not count in the data progress. An
    // empty file goes straight to the first EOT.
    resetCounts(0);
    YModemSendState = static_cast<int>(YModemSendStateCode::Data);
    if (FileSendTotal == 0)
        endData(out);
    else
        sendNextBlock(out);
}

void YModemSender::sendNextBlock(YModemOutput& out) {
    const std::uint32_t remaining = FileSendTotal - YModemSentBytes;
    const std::size_t blockSize = dataBlockSize(remaining);
    // For example, with 300 bytes left and a larger block size, 300 are taken and framePacket gets
    // SUB for the rest of the block.
    const std::size_t taken = std::min<std::size_t>(remaining, blockSize);
    YModemRetries = 0;
    ++YModemBlockNumber;
    ++YModemBlockCount;
    const auto data = std::span(file_).subspan(YModemSentBytes, taken);
    if (blockSize == kLongDataSize) {
        YModemBlockCrc = framePacket(YModemPacket1K, YModemBlockNumber, data, SUB);
        YModemPacketKind = 2;
    } else {
        YModemBlockCrc = framePacket(YModemPacket128, YModemBlockNumber, data, SUB);
        YModemPacketKind = 1;
    }
    // The total advances when the block is framed, not when it is acknowledged. A NAK resends the
    // stored packet, and the next ACK compares this total with FileSendTotal.
    YModemSentBytes += static_cast<std::uint32_t>(taken);
    resendInFlight(out);
}

void YModemSender::endData(YModemOutput& out) {
    out.event(YModemEvent::of(YModemEventKind::DataEnded));
    YModemRetries = 0;
    showStatus(texts::kFirstEndCommand, out);
    YModemEndPhase = 1;
    writeCounted(std::span(&EOT, 1), out);
    YModemSendState = static_cast<int>(YModemSendStateCode::EndOfData);
    YModemPacketKind = 3;
}

void YModemSender::onNak(YModemOutput& out) {
    emptyAnswers();
    YModemLastError = kNakError;
    ++YModemTotalRetries;
    ++YModemRetries;
    // YModemRetries starts again at zero with each new packet, so the eleventh NAK in a row for
    // one packet stops the send.
    if (YModemRetries > kMaxRetries) {
        YModemSendState = static_cast<int>(YModemSendStateCode::Stopped);
        out.event(YModemEvent::of(YModemEventKind::Failed, texts::kTooManyRetries));
        return;
    }
    resendInFlight(out);
}

void YModemSender::resendInFlight(YModemOutput& out) {
    if (YModemPacketKind == 1)
        writeCounted(YModemPacket128, out);
    else if (YModemPacketKind == 2)
        writeCounted(YModemPacket1K, out);
}

void YModemSender::remoteCancel(YModemOutput& out) {
    emptyAnswers();
    YModemSendState = static_cast<int>(YModemSendStateCode::Stopped);
    FileSending = false;
    out.event(YModemEvent::of(YModemEventKind::RemoteCancelled, texts::kRemoteCancelled,
                              texts::kSendingCaption));
}

void YModemSender::complete(YModemOutput& out) {
    emptyAnswers();
    showStatus(texts::kEndedNormally, out);
    TransferDone = true;
    out.event(YModemEvent::of(YModemEventKind::Completed));
}

void YModemSender::writeCounted(std::span<const std::uint8_t> bytes, YModemOutput& out) {
    if (out.write(bytes))
        BytesSent += bytes.size();
}

void YModemSender::showStatus(const LocalizedText& text, YModemOutput& out) {
    // Texts are compared by address, so the ACK after every block, which passes the same text,
    // sends no second event.
    if (statusShown_ == &text)
        return;
    statusShown_ = &text;
    out.event(YModemEvent::of(YModemEventKind::StatusText, text));
}

void YModemSender::emptyAnswers() {
    answerLength_ = 0;
    lastByte_ = 0;
    canRun_ = 0;
}

} // namespace travik::transfer
