#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/transfer/ymodem_machine.h"
#include "core/transfer/ymodem_packet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The YModem sender: one file, CRC mode, 1K blocks, then the null header.
//
// Driving it: check the name and size with checkSendable (its error is the message to show),
// build the sender with the file, hand it to a YModemWorker (platform/ymodem_worker.h), which
// calls start, feeds it the far end's answers and writes what it puts out. The window reads the
// counters through the worker's progress() and reacts to the events: HeaderSent starts the
// transfer clock, StatusText sets the status line, DataEnded stops the clock, Completed closes
// the port, RemoteCancelled closes the progress window and shows the message, Failed ends the
// send with its message after eleven NAKs for one packet.
namespace travik::transfer {

// Sender states; 4 is not used.
enum class YModemSendStateCode : int {
    Stopped = 0,
    Handshake = 1,      // waiting for 'C'
    HeaderSent = 2,     // waiting for ACK 'C'
    Data = 3,           // waiting for the ACK of a data block
    EndOfData = 5,      // EOT sent, waiting for ACK 'C' (a NAK asks for a second EOT)
    NullHeaderSent = 6, // waiting for the ACK of the null header
};

// A file can be sent under this name: the name is not empty, holds no zero byte and fits a 1K
// header block beside the size, and the file fits the file send buffer.
Expected<void, LocalizedText> checkSendable(std::string_view fileName, std::size_t fileSize);

class YModemSender final : public YModemMachine {
public:
    // The file's 8-bit name (no directory) and its bytes; checkSendable must have passed.
    YModemSender(std::string fileName, std::vector<std::uint8_t> file);

    void start(YModemOutput& out) override;
    void receive(std::span<const std::uint8_t> bytes, YModemOutput& out) override;
    void lineQuiet(YModemOutput& out) override;
    bool cancel(YModemOutput& out) override;
    bool finished() const override;

    YModemSendStateCode state() const { return static_cast<YModemSendStateCode>(YModemSendState); }
    bool completed() const { return TransferDone; }

private:
    void answer(std::uint8_t byte, YModemOutput& out);
    // The counts of a send starting over, from the header (its block counting 1) or the data.
    void resetCounts(int blockCount);
    void sendHeader(YModemOutput& out);
    void startData(YModemOutput& out);
    void sendNextBlock(YModemOutput& out);
    void endData(YModemOutput& out);
    void onNak(YModemOutput& out);
    void remoteCancel(YModemOutput& out);
    void complete(YModemOutput& out);
    void writeCounted(std::span<const std::uint8_t> bytes, YModemOutput& out);
    void resendInFlight(YModemOutput& out);
    void emptyAnswers();
    void showStatus(const LocalizedText& text, YModemOutput& out);

    std::string fileName_;
    std::vector<std::uint8_t> file_;

    // The far end's bytes since the last accepted answer (only their tail matters).
    std::uint8_t lastByte_ = 0;
    std::size_t answerLength_ = 0;
    std::size_t canRun_ = 0;
    // The status line last set, so a text is sent once and not with every block.
    const LocalizedText* statusShown_ = nullptr;

    ShortPacket YModemPacket128{};
    LongPacket YModemPacket1K{};
    std::uint8_t YModemPacketKind = 0; // 1 short packet, 2 long packet, 3 EOT
    int YModemEndPhase = 0;
    std::uint16_t YModemBlockCrc = 0;
};

} // namespace travik::transfer
