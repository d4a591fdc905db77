// What the terminal's parts ask of the main window.
#include "app/form1.h"
#include "app/status_bar.h"

namespace travik {

int TForm1::uiLanguage() const {
    return state_.UiLanguage;
}

void TForm1::showStatus(StatusPanel panel, const QString& text) {
    StatusBar1->setPanelText(panelIndex(panel), text);
}

QMessageBox::StandardButton TForm1::ask(const QString& text, QMessageBox::StandardButtons buttons) {
    return messageBox(text, buttons, boxAtQuarter());
}

} // namespace travik
