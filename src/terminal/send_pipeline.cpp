/*
 * Turns what the terminal sends into bytes on the port. The main string and the cyclic send's
 * entries are framed by the core builders, which parse HEX and append a CRC and CR LF as asked;
 * typed characters go as their code-page bytes, and break pulses go as a line break. Each of these
 * writes passes through write, which counts the bytes and marks the session lost when the port
 * refuses them. All the sends share the byte and string counters, the last frame's length, the
 * last CRC and whether the last HEX text parsed, and these feed the status panels. crcKindChosen
 * and crcBoxToggled save the settings.
 */
#include "terminal/send_pipeline.h"

#include "core/common/localized_text.h"
#include "core/terminal/hex_text.h"
#include "core/terminal/send_list_texts.h"
#include "core/terminal/single_send.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "platform/millisecond_clock.h"
#include "platform/precise_delay.h"
#include "platform/qt_bytes.h"
#include "platform/qt_text.h"
#include "terminal/port_session.h"

#include <QCheckBox>
#include <QComboBox>

namespace travik {

SendPipeline::SendPipeline(const CrcControls& controls, PortSession& session, ComPort& port,
                           TerminalHost& host, settings::SettingsSaver& settings)
    : c_(controls), session_(session), port_(port), host_(host), settings_(settings) {}

void SendPipeline::show(StatusPanel panel, std::string_view text) {
    host_.showStatus(panel, qtText(text));
}

// Bytes are counted only after the port took them, and the sum is kept in 32 unsigned bits.
bool SendPipeline::writeCounted(std::span<const std::uint8_t> bytes) {
    if (!port_.write(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
        return false;
    setBytesSent(bytesSent_ + std::uint32_t(bytes.size()));
    return true;
}

// Each failed write marks the session lost, with its message in lossLanguage, so a caller only
// needs to stop on false.
bool SendPipeline::write(std::span<const std::uint8_t> bytes, int lossLanguage) {
    if (writeCounted(bytes))
        return true;
    session_.lose(lossLanguage);
    return false;
}

void SendPipeline::setBytesSent(std::uint32_t bytes) {
    bytesSent_ = bytes;
}

// Only the two counters are cleared; the last frame length and the CRC record stay as they were.
void SendPipeline::clearCounters() {
    setBytesSent(0);
    stringsSent_ = 0;
}

void SendPipeline::crcKindChosen() {
    // The list item is turned into a kind and the choice is saved; setCrcChoice goes the other
    // way, from a kind to the item.
    crcChoice_ = terminal::CrcChoice(terminal::crcKindOfItem(c_.kindList->currentIndex()));
    settings_.save(settings::SaveTrigger::CrcKindChosen);
}

void SendPipeline::crcBoxToggled() {
    settings_.save(settings::SaveTrigger::AppendCrcToggled);
}

void SendPipeline::setCrcChoice(terminal::CrcChoice choice) {
    crcChoice_ = choice;
    c_.kindList->setCurrentIndex(terminal::itemOfCrcKind(choice.kind()));
}

bool SendPipeline::appendsCrc() const {
    return c_.appendBox->isChecked();
}

void SendPipeline::setAppendsCrc(bool append) {
    c_.appendBox->setChecked(append);
}

std::optional<terminal::CrcKind> SendPipeline::appendedCrcKind() const {
    // With the box unchecked no kind is given, so the frame builders get appendCrc false and their
    // fallback kind is never used.
    if (!c_.appendBox->isChecked())
        return std::nullopt;
    return crcChoice_.kind();
}

void SendPipeline::recordCrc(terminal::CrcValue crc) {
    lastCrc_.record(crc);
}

void SendPipeline::showLastCrc() {
    // The CRC is named only while one is appended; when lastCrcText gives nothing, the panel keeps
    // what it shows.
    const auto shown = c_.appendBox->isChecked() ? crcChoice_.named() : std::nullopt;
    if (auto text = terminal::lastCrcText(hexParseFailed_, shown, lastCrc_))
        show(StatusPanel::Crc, *text);
}

void SendPipeline::showFileCrc(terminal::CrcValue crc) {
    recordCrc(crc);
    // The parse flag is passed as false, so a file's CRC is shown even after a HEX string failed
    // to parse.
    if (auto text = terminal::lastCrcText(false, crc.kind, lastCrc_))
        show(StatusPanel::Crc, *text);
}

void SendPipeline::startSendTime() {
    sendStartTime_ = timeGetTime();
}

std::int64_t SendPipeline::sendElapsed() {
    return elapsedMilliseconds(sendStartTime_, timeGetTime());
}

void SendPipeline::sendString(const QString& text, const TextFraming& framing, int language) {
    using namespace terminal::texts;
    // On a closed port only the Info panel speaks: no frame is built and no counter panel is
    // updated.
    if (!session_.isOpen()) {
        show(StatusPanel::Info, kPortNotOpen.in(language));
        return;
    }
    const QByteArray encoded = encodeAnsi(text, language);
    const std::optional<terminal::CrcKind> crcKind = appendedCrcKind();
    auto frame = terminal::buildSingleSendFrame(
        std::string_view(encoded.constData(), std::size_t(encoded.size())),
        {.hex = framing.hex,
         .appendCrc = crcKind.has_value(),
         .crcKind = crcKind.value_or(terminal::CrcKind::Ibm16),
         .appendCrLf = framing.appendCrLf,
         .breakHeader = framing.breakHeader});
    // Only HEX sends set or clear the parse flag; a text send leaves the last HEX outcome in place
    // for showLastCrc.
    if (framing.hex)
        hexParseFailed_ = !frame;
    if (!frame) {
        show(StatusPanel::Crc, terminal::hexTextErrorText(frame.error()));
    } else if (!frame->bytes.empty()) {
        if (frame->crc)
            recordCrc(*frame->crc);
        bool pulsed = true;
        // A refused break pulse is a lost session and the frame is not written; after a good pulse
        // there is a short pause before the bytes go.
        if (frame->breakFirst) {
            pulsed = bool(port_.line().pulseBreak());
            PreciseDelay(1);
        }
        if (!pulsed) {
            session_.lose(language);
        } else if (write(frame->bytes, language)) {
            lastSendLength_ = int(frame->bytes.size());
            show(StatusPanel::Sent, terminal::sentBytesText(bytesSent_, language));
            ++stringsSent_;
        }
    }
    // A send that lost the session skips these panels; the length shown is that of the last frame
    // written, so an empty or refused frame shows the one before it.
    if (session_.isOpen()) {
        show(StatusPanel::Count, terminal::sentStringsText(stringsSent_, language));
        show(StatusPanel::Info, terminal::frameLengthText(lastSendLength_, language));
        showLastCrc();
    }
}

ListSendResult SendPipeline::sendListEntry(const terminal::SendQueueEntry& entry, bool appendCrLf,
                                           int language) {
    using namespace terminal::texts;
    const std::optional<terminal::CrcKind> crcKind = appendedCrcKind();
    const auto frame =
        terminal::BuildListFrame(entry, {.appendCrc = crcKind.has_value(),
                                         .crcKind = crcKind.value_or(terminal::CrcKind::Ibm16),
                                         .appendCrLf = appendCrLf});
    if (entry.hex)
        hexParseFailed_ = !frame;
    if (!frame) {
        show(StatusPanel::Crc, terminal::hexTextErrorText(frame.error()));
    } else if (frame->crc) {
        recordCrc(*frame->crc);
        showLastCrc();
    }
    if (!session_.isOpen()) {
        show(StatusPanel::Info, kListPortNotOpen.in(language));
        return ListSendResult::PortClosed;
    }
    // A frame that failed to parse or came out empty counts as done, so the cycle goes on with
    // nothing written.
    if (!frame || frame->bytes.empty())
        return ListSendResult::Done;
    // write has already marked the session lost; PortLost tells the cycle to stop.
    if (!write(frame->bytes, language)) {
        show(StatusPanel::State, kListPortLost.in(language));
        return ListSendResult::PortLost;
    }
    lastSendLength_ = int(frame->bytes.size());
    show(StatusPanel::Sent, terminal::listSentBytesText(bytesSent_, language));
    ++stringsSent_;
    show(StatusPanel::Count, terminal::listSentStringsText(stringsSent_, language));
    return ListSendResult::Done;
}

void SendPipeline::sendTypedCharacter(const QString& key, int language) {
    if (!session_.isOpen())
        return;
    // The character goes as the interface language's code page spells it, one byte or two;
    // one that code page cannot spell is not sent at all, rather than as some other byte.
    const std::optional<QByteArray> bytes = encodeAnsiExactly(key, language);
    if (!bytes || bytes->isEmpty()) {
        show(StatusPanel::State, terminal::unsendableCharacterText(
                                     utf8Text(key), ansiCodePageName(language), language));
        return;
    }
    // Typed characters speak Chinese on the panels whatever the language.
    write(bytesOf(*bytes), kChineseLanguage);
    show(StatusPanel::Sent, terminal::sentBytesText(bytesSent_, kChineseLanguage));
}

void SendPipeline::sendBreakPulse(int language) {
    // A pulse the line refuses is a send that failed: the port is gone or stuck.
    if (!port_.connected())
        return;
    if (!port_.line().pulseBreak()) {
        session_.lose(language);
        return;
    }
    // A break pulse counts as one byte sent.
    setBytesSent(bytesSent_ + 1);
    show(StatusPanel::Sent, terminal::sentBytesText(bytesSent_, language));
}

} // namespace travik
