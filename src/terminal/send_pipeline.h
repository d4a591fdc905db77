#pragma once

#include "core/settings/save_gates.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/send_list.h"
#include "terminal/terminal_host.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

class QCheckBox;
class QComboBox;

namespace travik {

class ComPort;
class PortSession;

// How a tick of the send list's cycle went.
enum class ListSendResult { PortClosed, Done, PortLost };

// How a single send frames its text, besides the CRC chosen for every send.
struct TextFraming {
    bool hex = false;
    bool appendCrLf = false;
    bool breakHeader = false; // "Package": a break on the line before the frame
};

// The main window's controls of the CRC every send appends: the list of kinds and the box that
// appends it.
struct CrcControls {
    QComboBox* kindList = nullptr;
    QCheckBox* appendBox = nullptr;
};

// Every send of the terminal goes the same way: the frame is built, its CRC remembered, the
// bytes written, counted and shown, and a failed write closes the line as lost. The main string
// (and a row's own send button), the send list's cycle and typed characters each differ only
// in their frame and the words they show. The counters of bytes and strings sent, the CRC
// appended and the last one computed, and the time a timed send or a transfer takes are kept
// here for every sender, the file transfers included.
class SendPipeline {
public:
    SendPipeline(const CrcControls& controls, PortSession& session, ComPort& port,
                 TerminalHost& host, settings::SettingsSaver& settings);

    // A single send of `text` (the 8-bit text of the interface language's code page).
    void sendString(const QString& text, const TextFraming& framing, int language);
    // One text of the send list's cycle.
    ListSendResult sendListEntry(const terminal::SendQueueEntry& entry, bool appendCrLf,
                                 int language);
    // A character typed in a view, as the interface language's code page spells it.
    void sendTypedCharacter(const QString& key, int language);
    // The timed send's break pulse, counted as one byte.
    void sendBreakPulse(int language);
    // Bytes a sender framed itself (a file sent raw), written and counted as every send's are.
    // False when the write failed: the sender ends its own send before it closes the line as
    // lost.
    bool writeCounted(std::span<const std::uint8_t> bytes);

    // The kind of CRC chosen in the list, and the box that appends it toggled: each saved.
    void crcKindChosen();
    void crcBoxToggled();
    // The kind chosen elsewhere (the settings file), shown in the list.
    void setCrcChoice(terminal::CrcChoice choice);
    terminal::CrcChoice crcChoice() const { return crcChoice_; }
    // Whether every send appends the CRC, as the settings file keeps it: set here, the box
    // behaves as if the user changed it.
    bool appendsCrc() const;
    void setAppendsCrc(bool append);
    // The kind every send appends; none while the box is unchecked.
    std::optional<terminal::CrcKind> appendedCrcKind() const;
    // The last CRC computed, by whichever sender, and its panel: the chosen kind's while a CRC
    // is appended, and a file's CRC-32 whatever the choice.
    void recordCrc(terminal::CrcValue crc);
    void showLastCrc();
    void showFileCrc(terminal::CrcValue crc);

    // The sent-bytes counter all sends share: the sends count what they write, a transfer sets
    // it to what it has sent.
    std::uint32_t bytesSent() const { return bytesSent_; }
    void setBytesSent(std::uint32_t bytes);
    int stringsSent() const { return stringsSent_; }
    // Both counters from nought, as the clear button does.
    void clearCounters();
    // The length of the last frame sent, and whether the last HEX text failed to parse.
    int lastSendLength() const { return lastSendLength_; }
    bool hexParseFailed() const { return hexParseFailed_; }

    // The time the timed send or a transfer takes: started now, and read.
    void startSendTime();
    std::int64_t sendElapsed();

private:
    // Writes the bytes and counts them; a failure closes the line as lost, told in
    // `lossLanguage`.
    bool write(std::span<const std::uint8_t> bytes, int lossLanguage);
    void show(StatusPanel panel, std::string_view text);

    CrcControls c_;
    PortSession& session_;
    ComPort& port_;
    TerminalHost& host_;
    settings::SettingsSaver& settings_;
    terminal::CrcChoice crcChoice_;
    terminal::LastCrc lastCrc_;
    std::uint32_t bytesSent_ = 0;
    int stringsSent_ = 0;
    int lastSendLength_ = 0;
    bool hexParseFailed_ = false;
    std::int64_t sendStartTime_ = 0;
};

} // namespace travik
