// What the terminal's parts ask of the main window.
#include "app/form1.h"
#include "app/status_bar.h"

namespace travik {

namespace {

int panelOf(StatusPanel panel) {
    switch (panel) {
    case StatusPanel::State:
        return StatusPanelState;
    case StatusPanel::Sent:
        return StatusPanelSent;
    case StatusPanel::Received:
        return StatusPanelReceived;
    case StatusPanel::Count:
        return StatusPanelCount;
    case StatusPanel::Info:
        return StatusPanelInfo;
    case StatusPanel::Crc:
        return StatusPanelCrc;
    case StatusPanel::LineError:
        return StatusPanelLineError;
    }
    return StatusPanelState;
}

} // namespace

int TForm1::uiLanguage() const {
    return state_.UiLanguage;
}

void TForm1::showStatus(StatusPanel panel, const QString& text) {
    StatusBar1->setPanelText(panelOf(panel), text);
}

QMessageBox::StandardButton TForm1::ask(const QString& text, QMessageBox::StandardButtons buttons) {
    return messageBox(text, buttons, boxAtQuarter());
}

} // namespace travik
