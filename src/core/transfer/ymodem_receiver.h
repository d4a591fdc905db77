#pragma once

#include "core/transfer/ymodem_machine.h"

#include <cstdint>
#include <string>
#include <vector>

// The YModem receiver: one file, CRC mode, short and long blocks.
//
// Driving it: hand a new receiver to a YModemWorker (platform/ymodem_worker.h), which calls
// start (the 'C'), feeds it every byte that arrives and tells it when the line has been quiet.
// The window reads the counters through the worker's progress() and reacts to the events:
// HeaderAccepted shows the size and starts the transfer clock, Completed closes the port, stops
// the clock and starts the delayed save, NothingSent closes the port and says that no file
// came, RemoteCancelled and Failed end the receive with their message. The file itself is
// taken from the worker once it has finished (takeReceivedFile).
//
// Packets are taken one after the other from the bytes as they come: noise in front of a packet
// is dropped, a packet that fails its check is searched past for the next one before it is
// answered with NAK, and a quiet line with a packet still incomplete is answered with NAK (with
// 'C' while the header is awaited). Block numbers are checked: the expected block is stored and
// acknowledged, a repeat of the last one acknowledged only, anything else cancels.
namespace travik::transfer {

enum class YModemRecvStateCode : int {
    Stopped = 0,
    SendC = 1,          // the 'C' is still to be written
    WaitHeader = 2,     // 'C' written, waiting for block 0
    Data = 3,           // data blocks and EOT
    WaitNullHeader = 4, // EOT answered, waiting for the null header
};

class YModemReceiver final : public YModemMachine {
public:
    YModemReceiver() { YModemRecvState = static_cast<int>(YModemRecvStateCode::SendC); }

    void start(YModemOutput& out) override;
    void receive(std::span<const std::uint8_t> bytes, YModemOutput& out) override;
    void lineQuiet(YModemOutput& out) override;
    bool cancel(YModemOutput& out) override;
    bool finished() const override;
    std::size_t bytesWanted() const override { return wanted_; }

    YModemRecvStateCode state() const { return static_cast<YModemRecvStateCode>(YModemRecvState); }
    bool completed() const { return TransferDone; }
    // The sender ended the batch before any file: acknowledged, and nothing received.
    bool emptyBatch() const { return emptyBatch_; }
    // A file's header was accepted: its size as announced (0 when sizeKnown() is false).
    bool headerAccepted() const { return ReceivedBlockCount > 0; }
    std::uint64_t announcedSize() const { return ReceivedFileSize; }
    bool sizeKnown() const { return sizeKnown_; }
    std::uint64_t storedLength() const { return ReceivedFileLength; }
    // The plain file name from the header.
    const std::string& fileName() const { return ReceivedFileName; }
    // The bytes stored so far: the whole file once completed.
    const std::vector<std::uint8_t>& file() const { return ReceivedFileBuffer; }
    std::vector<std::uint8_t> takeFile() { return std::move(ReceivedFileBuffer); }

private:
    std::size_t settle(YModemOutput& out);
    bool plausibleStart(std::span<const std::uint8_t> bytes, bool strict) const;
    void onHeaderPacket(YModemOutput& out);
    void onDataPacket(YModemOutput& out);
    void onNullHeader(YModemOutput& out);
    void onEot(YModemOutput& out);
    void onCorruptPacket(YModemOutput& out);
    void askAgain(YModemOutput& out);
    void finishReceive(YModemOutput& out);
    void remoteCancel(YModemOutput& out);
    void fail(const LocalizedText& message, YModemOutput& out);
    void dropFront(std::size_t count);

    // The packet being assembled; it never holds more than one long packet.
    std::vector<std::uint8_t> packet_;
    std::size_t wanted_ = 1;
    int errorsInARow_ = 0;
    std::uint8_t lastBlock_ = 0; // the block last accepted; the header is block 0
    bool sizeKnown_ = false;
    bool premature_ = false;  // an EOT came before the announced size was stored
    bool askedAgain_ = false; // a NAK or 'C' went out and nothing whole came since
    bool emptyBatch_ = false;

    std::vector<std::uint8_t> ReceivedFileBuffer;
};

} // namespace travik::transfer
