// Reception into the receive buffers, the display tick, the views and their clearing.
#include "terminal/reception.h"

#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "core/terminal/view_lines.h"
#include "platform/atomic_file.h"
#include "platform/qt_bytes.h"
#include "platform/qt_text.h"
#include "terminal/receive_view.h"

#include <QCheckBox>
#include <QStackedWidget>
#include <span>

namespace travik {

using namespace terminal::texts;

Reception::Reception(const ReceptionControls& controls, ReceptionState state, ReceptionHost& host)
    : c_(controls), s_(state), host_(host) {}

void Reception::ComPort1RxChar(const QByteArray& bytes) {
    keep(bytes, host_.passToTransfer(bytes));
}

void Reception::ComPort1RxTapped(const QByteArray& bytes) {
    keep(bytes, true);
}

void Reception::keep(const QByteArray& bytes, bool takenByTransfer) {
    const std::span<const std::uint8_t> received = bytesOf(bytes);
    const std::size_t kept =
        takenByTransfer ? s_.RxBuffer.appendUnshown(received) : s_.RxBuffer.append(received);
    if (kept < received.size())
        host_.showStatus(TerminalPanel::State, qtText(kRxBufferFull));
}

void Reception::Timer2Timer() {
    if (s_.ViewSuspended || !s_.RxBuffer.pending())
        return;
    auto chunk = s_.RxBuffer.takeDisplayChunk();
    if (chunk.fromStart && c_.RichEdit1->hasText()) {
        c_.RichEdit1->clear();
        c_.RichEdit2->clear();
    }
    // Bytes a transfer took are counted, though the views pass them over.
    host_.showStatus(TerminalPanel::Received,
                     qtText(terminal::receivedBytesText(s_.RxBuffer.length(), host_.uiLanguage())));
    if (chunk.bytes.bytes.empty())
        return;
    c_.RichEdit2->append(chunk.bytes);
    c_.RichEdit1->append(chunk.bytes);
}

void Reception::ButtonM102Click() {
    const int lang = host_.uiLanguage();
    s_.BytesSent = 0;
    s_.RxBuffer.clear();
    s_.StringsSent = 0;
    c_.RichEdit1->clear();
    c_.RichEdit2->clear();
    host_.showStatus(TerminalPanel::Sent, qtText(terminal::sentBytesText(s_.BytesSent, lang)));
    host_.showStatus(TerminalPanel::Received,
                     qtText(terminal::receivedBytesText(s_.RxBuffer.length(), lang)));
    for (TerminalPanel panel : {TerminalPanel::State, TerminalPanel::Count, TerminalPanel::Info,
                                TerminalPanel::Crc, TerminalPanel::LineError})
        host_.showStatus(panel, qtText(kBlankPanel));
    s_.ViewRestoreCountdown = 1;
}

void Reception::CheckBoxM300Click() {
    ReceiveView* view = c_.CheckBoxM300->isChecked() ? c_.RichEdit2 : c_.RichEdit1;
    c_.Panel1->setCurrentWidget(view);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->scrollToBottom();
    host_.saveSettings(settings::SaveTrigger::CheckBoxM300Click);
}

void Reception::ButtonM106Click() {
    const auto path = host_.chooseSaveFile();
    if (!path)
        return;
    // Written from where the buffer holds them: while lent they stay as they are.
    const terminal::SharedBytes held = s_.RxBuffer.lent();
    const QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(held.bytes.data()), qsizetype(held.bytes.size()));
    if (auto saved = writeFileAtomically(*path, bytes, host_.uiLanguage()); !saved)
        host_.ask(saved.error(), QMessageBox::Ok);
}

void Reception::Save_Receive_TXTClick() {
    const auto path = host_.chooseSaveFile();
    if (!path)
        return;
    const std::string text = terminal::shownTextFile(c_.RichEdit1->lines());
    if (auto saved = writeFileAtomically(
            *path, QByteArray::fromRawData(text.data(), qsizetype(text.size())),
            host_.uiLanguage());
        !saved)
        host_.ask(saved.error(), QMessageBox::Ok);
}

} // namespace travik
