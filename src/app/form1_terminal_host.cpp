// What the terminal's parts ask of the main window.
#include "app/form1.h"
#include "app/status_bar.h"

namespace travik {

namespace {

int panelOf(TerminalPanel panel) {
    switch (panel) {
    case TerminalPanel::State:
        return StatusPanelState;
    case TerminalPanel::Sent:
        return StatusPanelSent;
    case TerminalPanel::Received:
        return StatusPanelReceived;
    case TerminalPanel::Count:
        return StatusPanelCount;
    case TerminalPanel::Info:
        return StatusPanelInfo;
    case TerminalPanel::Crc:
        return StatusPanelCrc;
    case TerminalPanel::LineError:
        return StatusPanelLineError;
    }
    return StatusPanelState;
}

} // namespace

int TForm1::uiLanguage() const {
    return state_.UiLanguage;
}

void TForm1::showStatus(TerminalPanel panel, const QString& text) {
    StatusBar1->setPanelText(panelOf(panel), text);
}

QMessageBox::StandardButton TForm1::ask(const QString& text, QMessageBox::StandardButtons buttons) {
    return messageBox(text, buttons, boxAtQuarter());
}

} // namespace travik
