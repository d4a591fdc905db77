#include "terminal/send_pipeline.h"

#include "core/common/localized_text.h"
#include "core/terminal/hex_text.h"
#include "core/terminal/send_list_texts.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "platform/precise_delay.h"
#include "platform/qt_bytes.h"
#include "terminal/port_session.h"

namespace travik {

SendPipeline::SendPipeline(PortSession& session, ComPort& port, TerminalHost& host, SendTally tally)
    : session_(session), port_(port), host_(host), tally_(tally) {}

void SendPipeline::show(TerminalPanel panel, std::string_view text) {
    host_.showStatus(panel, QString::fromUtf8(text.data(), qsizetype(text.size())));
}

bool SendPipeline::write(std::span<const std::uint8_t> bytes, int lossLanguage) {
    const QByteArrayView view(bytes.data(), qsizetype(bytes.size()));
    if (!port_.write(view)) {
        session_.lose(lossLanguage);
        return false;
    }
    tally_.bytesSent += std::uint32_t(bytes.size());
    return true;
}

void SendPipeline::showLastCrc(bool crcAppended, terminal::CrcChoice crc) {
    if (auto text = terminal::lastCrcText(HexParseFailed_ != 0,
                                          crcAppended ? crc.named() : std::nullopt, tally_.lastCrc))
        show(TerminalPanel::Crc, *text);
}

void SendPipeline::sendString(const QString& text, const terminal::SingleSendOptions& options,
                              terminal::CrcChoice crc, int language) {
    using namespace terminal::texts;
    if (!session_.isOpen()) {
        show(TerminalPanel::Info, kPortNotOpen.in(language));
        return;
    }
    const QByteArray encoded = encodeAnsi(text, language);
    auto frame = terminal::buildSingleSendFrame(
        std::string_view(encoded.constData(), std::size_t(encoded.size())), options);
    if (options.hex)
        HexParseFailed_ = frame ? 0 : 1;
    if (!frame) {
        show(TerminalPanel::Crc, terminal::hexTextErrorText(frame.error()));
    } else if (!frame->bytes.empty()) {
        if (frame->crc)
            tally_.lastCrc.record(*frame->crc);
        bool pulsed = true;
        if (frame->breakFirst) {
            pulsed = bool(port_.line().pulseBreak());
            PreciseDelay(1);
        }
        if (!pulsed) {
            session_.lose(language);
        } else if (write(frame->bytes, language)) {
            LastSendLength_ = int(frame->bytes.size());
            show(TerminalPanel::Sent, terminal::sentBytesText(tally_.bytesSent, language));
            ++tally_.stringsSent;
        }
    }
    if (session_.isOpen()) {
        show(TerminalPanel::Count, terminal::sentStringsText(tally_.stringsSent, language));
        show(TerminalPanel::Info, terminal::frameLengthText(LastSendLength_, language));
        showLastCrc(options.appendCrc, crc);
    }
}

ListSendResult SendPipeline::sendListEntry(const terminal::SendQueueEntry& entry,
                                           const terminal::ListFrameOptions& options,
                                           terminal::CrcChoice crc, int language) {
    using namespace terminal::texts;
    const auto frame = terminal::BuildListFrame(entry, options);
    if (entry.hex)
        HexParseFailed_ = frame ? 0 : 1;
    if (!frame) {
        show(TerminalPanel::Crc, terminal::hexTextErrorText(frame.error()));
    } else if (frame->crc) {
        tally_.lastCrc.record(*frame->crc);
        showLastCrc(options.appendCrc, crc);
    }
    if (!session_.isOpen()) {
        show(TerminalPanel::Info, kListPortNotOpen.in(language));
        return ListSendResult::PortClosed;
    }
    if (!frame || frame->bytes.empty())
        return ListSendResult::Done;
    if (!write(frame->bytes, language)) {
        show(TerminalPanel::State, kListPortLost.in(language));
        return ListSendResult::PortLost;
    }
    LastSendLength_ = int(frame->bytes.size());
    show(TerminalPanel::Sent, terminal::listSentBytesText(tally_.bytesSent, language));
    ++tally_.stringsSent;
    show(TerminalPanel::Count, terminal::listSentStringsText(tally_.stringsSent, language));
    return ListSendResult::Done;
}

void SendPipeline::sendTypedCharacter(const QString& key, int language) {
    if (!session_.isOpen())
        return;
    // The character goes as the interface language's code page spells it, one byte or two;
    // one that code page cannot spell is not sent at all, rather than as some other byte.
    const std::optional<QByteArray> bytes = encodeAnsiExactly(key, language);
    if (!bytes || bytes->isEmpty()) {
        show(TerminalPanel::State, terminal::unsendableCharacterText(
                                       key.toStdString(), ansiCodePageName(language), language));
        return;
    }
    // Typed characters speak Chinese on the panels whatever the language.
    write(bytesOf(*bytes), kChineseLanguage);
    show(TerminalPanel::Sent, terminal::sentBytesText(tally_.bytesSent, kChineseLanguage));
}

void SendPipeline::sendBreakPulse(int language) {
    // A pulse the line refuses is a send that failed: the port is gone or stuck.
    if (!port_.connected())
        return;
    if (!port_.line().pulseBreak()) {
        session_.lose(language);
        return;
    }
    tally_.bytesSent += 1;
    show(TerminalPanel::Sent, terminal::sentBytesText(tally_.bytesSent, language));
}

} // namespace travik
