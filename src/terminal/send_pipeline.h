#pragma once

#include "core/terminal/crc_kind.h"
#include "core/terminal/send_list.h"
#include "core/terminal/single_send.h"
#include "terminal/terminal_host.h"

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>

namespace travik {

class ComPort;
class PortSession;

// The counters every send keeps, shared with the file transfers that count on the same panels.
struct SendTally {
    std::uint32_t& bytesSent;
    int& stringsSent;
    terminal::LastCrc& lastCrc;
};

// How a tick of the send list's cycle went.
enum class ListSendResult { PortClosed, Done, PortLost };

// Every send of the terminal goes the same way: the frame is built, its CRC remembered, the
// bytes written, counted and shown, and a failed write closes the line as lost. The main string
// (and a row's own send button), the send list's cycle and typed characters each differ only
// in their frame and the words they show.
class SendPipeline {
public:
    SendPipeline(PortSession& session, ComPort& port, TerminalHost& host, SendTally tally);

    // A single send of `text` (the 8-bit text of the interface language's code page).
    void sendString(const QString& text, const terminal::SingleSendOptions& options,
                    terminal::CrcChoice crc, int language);
    // One text of the send list's cycle.
    ListSendResult sendListEntry(const terminal::SendQueueEntry& entry,
                                 const terminal::ListFrameOptions& options, terminal::CrcChoice crc,
                                 int language);
    // A character typed in a view, as the interface language's code page spells it.
    void sendTypedCharacter(const QString& key, int language);
    // The timed send's break pulse, counted as one byte.
    void sendBreakPulse(int language);
    // The last CRC appended, or why there was none, on its panel.
    void showLastCrc(bool crcAppended, terminal::CrcChoice crc);
    // The length of the last frame sent, and whether the last HEX text failed to parse.
    int LastSendLength() const { return LastSendLength_; }
    int HexParseFailed() const { return HexParseFailed_; }

private:
    // Writes the bytes and counts them; a failure closes the line as lost, told in
    // `lossLanguage`.
    bool write(std::span<const std::uint8_t> bytes, int lossLanguage);
    void show(TerminalPanel panel, std::string_view text);

    PortSession& session_;
    ComPort& port_;
    TerminalHost& host_;
    SendTally tally_;
    int LastSendLength_ = 0;
    int HexParseFailed_ = 0;
};

} // namespace travik
