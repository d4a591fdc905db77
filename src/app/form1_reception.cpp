// Reception into the receive buffers, the display tick, the views and their clearing.
#include "app/form1.h"
#include "app/qt_bytes.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "core/terminal/view_lines.h"
#include "platform/atomic_file.h"
#include "terminal/receive_view.h"

#include <QCheckBox>
#include <QStackedWidget>

namespace travik {

using namespace terminal::texts;

void TForm1::ComPort1RxChar(const QByteArray& bytes) {
    const std::size_t taken =
        terminal::storeReceived(state_.RxBuffer, state_.ProtocolRxBuffer, bytesOf(bytes));
    if (taken < std::size_t(bytes.size()))
        StatusBar1->setPanelText(StatusPanelState, qtText(kRxBufferFull));
    ProtocolRxEvent(bytes, taken);
}

void TForm1::Timer2Timer() {
    if (state_.ViewSuspended || !state_.RxBuffer.pending())
        return;
    auto chunk = state_.RxBuffer.takeDisplayChunk();
    if (chunk.fromStart && RichEdit1->hasText()) {
        RichEdit1->clear();
        RichEdit2->clear();
    }
    if (chunk.bytes.empty())
        return;
    RichEdit2->append(chunk.bytes);
    RichEdit1->append(chunk.bytes);
    StatusBar1->setPanelText(
        StatusPanelReceived,
        qtText(terminal::receivedBytesText(state_.RxBuffer.length(), state_.UiLanguage)));
}

void TForm1::ButtonM102Click() {
    state_.BytesSent = 0;
    state_.RxBuffer.clear();
    state_.ProtocolRxBuffer.clear();
    state_.StringsSent = 0;
    RichEdit1->clear();
    RichEdit2->clear();
    StatusBar1->setPanelText(StatusPanelSent,
                             qtText(terminal::sentBytesText(state_.BytesSent, state_.UiLanguage)));
    StatusBar1->setPanelText(
        StatusPanelReceived,
        qtText(terminal::receivedBytesText(state_.RxBuffer.length(), state_.UiLanguage)));
    for (int panel : {StatusPanelState, StatusPanelCount, StatusPanelInfo, StatusPanelCrc,
                      StatusPanelLineError})
        StatusBar1->setPanelText(panel, qtText(kBlankPanel));
    state_.Housekeeping.ViewRestoreCountdown = 1;
}

void TForm1::StatusBar1DblClick() {
    ButtonM102Click();
}

void TForm1::CheckBoxM300Click() {
    ReceiveView* view = CheckBoxM300->isChecked() ? RichEdit2 : RichEdit1;
    Panel1->setCurrentWidget(view);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view->scrollToBottom();
    SaveSettings(settings::SaveTrigger::CheckBoxM300Click);
}

void TForm1::ButtonM106Click() {
    if (!SaveDialog1.execute(this))
        return;
    const QByteArray bytes = state_.RxBuffer.inspect([](std::span<const std::uint8_t> held) {
        return QByteArray(reinterpret_cast<const char*>(held.data()), qsizetype(held.size()));
    });
    if (auto saved = writeFileAtomically(SaveDialog1.fileName(), bytes); !saved)
        messageBox(saved.error(), QMessageBox::Ok, boxAtQuarter());
}

void TForm1::Save_Receive_TXTClick() {
    if (!SaveDialog1.execute(this))
        return;
    const std::string text = terminal::shownTextFile(RichEdit1->lines());
    if (auto saved = writeFileAtomically(SaveDialog1.fileName(), QByteArray::fromStdString(text));
        !saved)
        messageBox(saved.error(), QMessageBox::Ok, boxAtQuarter());
}

} // namespace travik
