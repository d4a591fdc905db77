// What the terminal's parts ask of the main window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "terminal/receive_view.h"

namespace travik {

int TForm1::uiLanguage() const {
    return state_.UiLanguage;
}

void TForm1::showStatus(TerminalPanel panel, const QString& text) {
    switch (panel) {
    case TerminalPanel::State:
        StatusBar1->setPanelText(StatusPanelState, text);
        break;
    case TerminalPanel::Sent:
        StatusBar1->setPanelText(StatusPanelSent, text);
        break;
    case TerminalPanel::Received:
        StatusBar1->setPanelText(StatusPanelReceived, text);
        break;
    case TerminalPanel::Count:
        StatusBar1->setPanelText(StatusPanelCount, text);
        break;
    case TerminalPanel::Info:
        StatusBar1->setPanelText(StatusPanelInfo, text);
        break;
    case TerminalPanel::Crc:
        StatusBar1->setPanelText(StatusPanelCrc, text);
        break;
    case TerminalPanel::LineError:
        StatusBar1->setPanelText(StatusPanelLineError, text);
        break;
    }
}

QMessageBox::StandardButton TForm1::ask(const QString& text, QMessageBox::StandardButtons buttons) {
    return messageBox(text, buttons, boxAtQuarter());
}

void TForm1::saveSettings(settings::SaveTrigger trigger) {
    SaveSettings(trigger);
}

bool TForm1::portOpen() const {
    return portSession_->isOpen();
}

void TForm1::openPort() {
    ButtonM200Click();
}

void TForm1::clearViewsWhenNothingReceived() {
    if (state_.RxBuffer.length() != 0)
        return;
    RichEdit1->clear();
    RichEdit2->clear();
}

} // namespace travik
