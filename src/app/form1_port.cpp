// The port connection's handlers of the main window: each forwards to the port panel or the port
// session; the window shows the port's state and tells what befell it.
#include "app/form1.h"
#include "app/lamp.h"
#include "app/status_bar.h"
#include "core/terminal/terminal_texts.h"
#include "platform/qt_text.h"
#include "terminal/port_panel.h"
#include "transfer/file_transfer.h"
#include "transfer/transfer_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

namespace travik {

using namespace terminal::texts;
using terminal::LineSettingKind;

namespace {

bool PortNotOpenShown(const QString& info) {
    for (const LocalizedText& text : {terminal::texts::kPortNotOpen, transfer::texts::kPortNotOpen})
        if (info == qtText(text.zh) || info == qtText(text.en))
            return true;
    return false;
}

} // namespace

void TForm1::showPortState(bool open) {
    ShowPortState(open);
    // A send refused or held for a closed port said so on the info panel.
    if (open && PortNotOpenShown(StatusBar1->panelText(StatusPanelInfo)))
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kBlankPanel));
    transfer_->portStateChanged(open);
}

void TForm1::tellOpenFailed(PortOpener opener) {
    if (opener == PortOpener::ConnectMenu)
        messageBox(qtText(kConnectFailed), QMessageBox::Ok, boxAtHalf());
    else
        messageBox(qtText(kOpenPortFailed), QMessageBox::Ok, boxAtQuarter());
}

void TForm1::showPortLost(int language) {
    ButtonM200->setText(qtText(kOpenPortCaption.in(language)));
    ComLed1->setEnabled(false);
    StatusBar1->setPanelText(StatusPanelState, qtText(kPortLost.in(language)));
    ButtonM101->setEnabled(true);
    if (CheckBoxM001->isChecked())
        CheckBoxM001->setChecked(false);
}

void TForm1::ShowPortState(bool open) {
    ButtonM200->setText(
        qtText((open ? kClosePortCaption : kOpenPortCaption).in(state_.UiLanguage)));
    ComLed1->setLit(open);
    if (open)
        ComLed1->setEnabled(true);
    Connect1->setEnabled(!open);
    Disconnect1->setEnabled(open);
}

void TForm1::fillDeviceList() {
    FillDeviceList();
}

const discovery::DeviceList& TForm1::devices() const {
    return deviceList();
}

void TForm1::showPortReset() {
    ComLed1->setEnabled(false);
    ButtonM101->setEnabled(true);
}

void TForm1::tellAboutBreak(const QString& text) {
    messageBox(text, QMessageBox::Ok, frameGeometry().topLeft() + QPoint(100, 150));
}

void TForm1::ResetPort() {
    portPanel_->ResetPort();
}

void TForm1::FillPortList() {
    portPanel_->FillPortList();
}

void TForm1::SelectCurrentPort(bool) {
    portPanel_->SelectCurrentPort();
}

void TForm1::FillBaudList() {
    portPanel_->FillBaudList();
}

void TForm1::SelectCurrentBaud() {
    portPanel_->SelectCurrentBaud();
}

void TForm1::ApplyPortSettings() {
    portPanel_->ApplyPortSettings();
}

void TForm1::FillPortAndBaudLists() {
    portPanel_->FillPortAndBaudLists();
}

void TForm1::ButtonM200Click() {
    portPanel_->ButtonM200Click();
}

void TForm1::ComboBox1Change() {
    portPanel_->ComboBox1Change();
}

void TForm1::ApplyPortChoice() {
    portPanel_->ApplyPortChoice();
}

void TForm1::ComboBox2Change() {
    portPanel_->ComboBox2Change();
}

void TForm1::ApplyBaudChoice() {
    portPanel_->ApplyBaudChoice();
}

void TForm1::Edit515Change() {
    portPanel_->Edit515Change();
}

void TForm1::ComComboBox1Change() {
    portPanel_->ComComboBox1Change();
}

void TForm1::ApplyParityChoice() {
    portPanel_->ApplyParityChoice();
}

void TForm1::ComComboBox2Change() {
    portPanel_->ComComboBox2Change();
}

void TForm1::ApplyStopBitsChoice() {
    portPanel_->ApplyStopBitsChoice();
}

Expected<void, SerialError> TForm1::SelectBaudRate(int ordinal) {
    return portPanel_->SelectBaudRate(ordinal);
}

void TForm1::Connect1Click() {
    portSession_->open(PortOpener::ConnectMenu);
}

void TForm1::Disconnect1Click() {
    portPanel_->Disconnect1Click();
}

void TForm1::DTR1Click() {
    portPanel_->DTR1Click();
}

void TForm1::RTS1Click() {
    portPanel_->RTS1Click();
}

void TForm1::Break1Click() {
    portPanel_->Break1Click();
}

void TForm1::ReportLineSetting(LineSettingKind setting,
                               const Expected<void, SerialError>& applied) {
    portPanel_->ReportLineSetting(setting, applied);
}

void TForm1::ReportLineSetting(LineSettingKind setting, const QString& refused,
                               const Expected<void, SerialError>& applied) {
    portPanel_->ReportLineSetting(setting, refused, applied);
}

void TForm1::ComPort1Break() {
    portPanel_->ComPort1Break();
}

void TForm1::ComPort1Error(LineErrorSet errors) {
    portPanel_->ComPort1Error(errors);
}

void TForm1::ComPort1Lost() {
    portSession_->lineLost(state_.UiLanguage);
}

void TForm1::PortWriteFailed(bool chineseOnly) {
    portSession_->lose(chineseOnly ? kChineseLanguage : state_.UiLanguage);
}

void TForm1::lineErrorsReceived(LineErrorSet errors) {
    ComPort1Error(errors);
}

void TForm1::bytesReceived(const QByteArray& bytes) {
    ComPort1RxChar(bytes);
}

void TForm1::breakReceived() {
    ComPort1Break();
}

void TForm1::portLost(const SerialError&) {
    if (portSession_->isOpen())
        ComPort1Lost();
}

} // namespace travik
