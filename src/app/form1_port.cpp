// The port connection's handlers of the main window: each forwards to the port panel or the port
// session; the window shows the port's state and tells what befell it.
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/terminal_texts.h"
#include "core/transfer/transfer_texts.h"
#include "platform/qt_text.h"
#include "terminal/port_panel.h"

#include <QAction>
#include <QPushButton>

namespace travik {

using namespace terminal::texts;

namespace {

// Compares the info panel text with both the Chinese and the English forms of the terminal's and
// the transfer's port-not-open messages. Either module's message, in either language, is
// recognised; only an exact match counts.
bool PortNotOpenShown(const QString& info) {
    for (const LocalizedText& text : {terminal::texts::kPortNotOpen, transfer::texts::kPortNotOpen})
        if (info == qtText(text.zh) || info == qtText(text.en))
            return true;
    return false;
}

} // namespace

void TForm1::showPortState(bool open) {
    // The button caption follows state_.UiLanguage: the close caption while open, the open caption
    // while closed.
    ButtonM200->setText(
        qtText((open ? kClosePortCaption : kOpenPortCaption).in(state_.UiLanguage)));
    ComLed1->setLit(open);
    // Opening re-enables the lamp, but closing only unlights it. showPortLost and showPortReset
    // are what disable it.
    if (open)
        ComLed1->setEnabled(true);
    Connect1->setEnabled(!open);
    Disconnect1->setEnabled(open);
    // A send refused or held for a closed port said so on the info panel.
    if (open && PortNotOpenShown(StatusBar1->panelText(StatusPanelInfo)))
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kBlankPanel));
}

void TForm1::tellOpenFailed(PortOpener opener) {
    // A failure from the Connect menu shows kConnectFailed at boxAtHalf. Every other opener shows
    // kOpenPortFailed at boxAtQuarter.
    if (opener == PortOpener::ConnectMenu)
        messageBox(qtText(kConnectFailed), QMessageBox::Ok, boxAtHalf());
    else
        messageBox(qtText(kOpenPortFailed), QMessageBox::Ok, boxAtQuarter());
}

void TForm1::showPortLost(int language) {
    // The language comes from the caller, not from state_.UiLanguage.
    ButtonM200->setText(qtText(kOpenPortCaption.in(language)));
    ComLed1->setEnabled(false);
    StatusBar1->setPanelText(StatusPanelState, qtText(kPortLost.in(language)));
    ButtonM101->setEnabled(true);
}

void TForm1::showPortReset() {
    ComLed1->setEnabled(false);
    ButtonM101->setEnabled(true);
}

void TForm1::tellAboutBreak(const QString& text) {
    // The box is placed 100 to the right of and 150 below the window frame's top-left corner.
    messageBox(text, QMessageBox::Ok, frameGeometry().topLeft() + QPoint(100, 150));
}

void TForm1::FillPortList() {
    portPanel_->fillPortList();
}

void TForm1::FillBaudList() {
    portPanel_->fillBaudList();
}

void TForm1::FillPortAndBaudLists() {
    portPanel_->fillPortAndBaudLists();
}

void TForm1::ButtonM200Click() {
    portSession_->toggle();
}

void TForm1::ComboBox1Change() {
    portPanel_->portPicked();
}

void TForm1::ComboBox2Change() {
    portPanel_->baudPicked();
}

void TForm1::Edit515Change() {
    portPanel_->customRateEdited();
}

void TForm1::ComComboBox1Change() {
    portPanel_->parityPicked();
}

void TForm1::ComComboBox2Change() {
    portPanel_->stopBitsPicked();
}

void TForm1::Connect1Click() {
    portSession_->open(PortOpener::ConnectMenu);
}

void TForm1::Disconnect1Click() {
    portSession_->closeIfOpen();
}

void TForm1::DTR1Click() {
    portPanel_->applyDtr();
}

void TForm1::RTS1Click() {
    portPanel_->applyRts();
}

void TForm1::Break1Click() {
    portPanel_->applyBreak();
}

} // namespace travik
