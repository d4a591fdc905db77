// The port connection: lists, line settings, open and close, modem lines and line events.
#include "app/form1.h"
#include "app/lamp.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/discovery/com_number.h"
#include "core/terminal/line_errors.h"
#include "core/terminal/line_settings.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "platform/port_discovery.h"
#include "terminal/com_port.h"
#include "terminal/send_list.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace travik {

using namespace terminal::texts;
using terminal::LineSettingKind;

void TForm1::ShowPortState(bool open) {
    // The lamp is only enabled here, never disabled; ResetPort and PortWriteFailed disable it.
    ButtonM200->setText(
        qtText((open ? kClosePortCaption : kOpenPortCaption).in(state_.UiLanguage)));
    ComLed1->setLit(open);
    if (open)
        ComLed1->setEnabled(true);
    Connect1->setEnabled(!open);
    Disconnect1->setEnabled(open);
}

void TForm1::ResetPort() {
    // Clears the shown port and its device line, closes the port and records it closed.
    ComboBox1->setEditText(QString());
    Label6->setText(QStringLiteral(" "));
    comPort1_->close();
    ComLed1->setEnabled(false);
    state_.PortOpen = 0;
    ShowPortState(false);
    ButtonM101->setEnabled(true);
}

void TForm1::FillPortList() {
    std::vector<std::string> names;
    // Only a probe that finds ports rebuilds the list: the names are sorted, empty ones skipped,
    // and the shown text restored because clear() wipes it.
    if (portDiscovery().ProbeComPorts(names) > 0) {
        discovery::SortComPortNames(names);
        const QString shown = ComboBox1->currentText();
        ComboBox1->clear();
        for (const auto& name : names)
            if (!name.empty())
                ComboBox1->addItem(QString::fromStdString(name));
        ComboBox1->setEditText(shown);
    } else {
        ComboBox1->clear();
        ComboBox1->setEditText(QString());
    }
}

void TForm1::SelectCurrentPort(bool) {
    ComboBox1->setEditText(state_.CurrentPortName);
    // Exact, case-sensitive match; a remembered port missing from the list resets the port, which
    // clears the edit text and closes it.
    const int item =
        ComboBox1->findText(state_.CurrentPortName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
        ComboBox1->setCurrentIndex(item);
        return;
    }
    ResetPort();
}

void TForm1::FillBaudList() {
    // The baud list depends on the port's number and the chip type recorded for that number.
    const int n = discovery::ComNumberOf(ComboBox1->currentText().toStdString());
    state_.CurrentComNumber = n;
    ComboBox2->clear();
    for (std::string_view rate : terminal::baudListForPort(n, state_.ChipTypeByComNumber))
        ComboBox2->addItem(qtText(rate));
    RTS1->setEnabled(true);
}

void TForm1::SelectCurrentBaud() {
    ComboBox2->setEditText(state_.CurrentBaudText);
}

void TForm1::ApplyPortSettings() {
    // Each setting on its own: one the line refuses leaves the others to be applied.
    if (!state_.CurrentPortName.isEmpty())
        comPort1_->setPort(state_.CurrentPortName);
    if (const QString baud = ComboBox2->currentText(); !baud.isEmpty()) {
        ReportLineSetting(
            LineSettingKind::BaudRate,
            comPort1_->setBaudOrdinal(terminal::baudOrdinalOfText(baud.toStdString())));
        // The list index is set only when the port's ordinal falls within this port's list.
        if (comPort1_->baudOrdinal() < ComboBox2->count())
            ComboBox2->setCurrentIndex(comPort1_->baudOrdinal());
    }
    ApplyParityChoice();
    ApplyStopBitsChoice();
    // With no device lines known, the port is reset after the settings were applied.
    if (deviceList().lines.lines.empty()) {
        ResetPort();
        return;
    }
    if (const QString port = ComboBox1->currentText(); !port.isEmpty()) {
        const int n = discovery::ComNumberOf(port.toStdString());
        // The device line is shown only when one is found for the port's number.
        if (auto line = discovery::DeviceLineOfPort(deviceList().lines, n))
            Label6->setText(QString::fromStdString(*line));
    }
}

void TForm1::FillPortAndBaudLists() {
    // Both ready flags are 0 while the lists are cleared and refilled, so the change handlers
    // return early; ComboBox2Change then runs once at the end, which applies the baud choice and
    // saves.
    state_.PortListReady = 0;
    ComboBox1->setEnabled(false);
    ComboBox2->setEnabled(false);
    FillPortList();
    FillDeviceList();
    SelectCurrentPort(false);
    FillBaudList();
    SelectCurrentBaud();
    ApplyPortSettings();
    state_.PortListReady = 1;
    state_.BaudListReady = 1;
    ComboBox1->setEnabled(true);
    ComboBox2->setEnabled(true);
    ComboBox2Change();
}

void TForm1::ButtonM200Click() {
    // One button toggles: an open port is closed, a closed one opened once a port is named.
    if (state_.PortOpen != 0) {
        state_.PortOpen = 0;
        ShowPortState(false);
        comPort1_->close();
        return;
    }
    if (ComboBox1->currentText().isEmpty()) {
        StatusBar1->setPanelText(StatusPanelState, qtText(kSelectAPort.in(state_.UiLanguage)));
        return;
    }
    // On failure only the box is shown; the state stays closed.
    if (auto opened = comPort1_->setConnected(true); !opened) {
        messageBox(qtText(kOpenPortFailed), QMessageBox::Ok, boxAtQuarter());
        return;
    }
    state_.PortOpen = 1;
    ShowPortState(true);
}

void TForm1::ComboBox1Change() {
    // Ignored while the lists are being refilled or when no port is named.
    if (state_.PortListReady == 0 || ComboBox1->currentText().isEmpty())
        return;
    ApplyPortChoice();
    SaveSettings(settings::SaveTrigger::ComboBox1Change);
    StatusBar1->setPanelText(StatusPanelState,
                             qtText(terminal::portSwitchedText(state_.CurrentPortName.toStdString(),
                                                               state_.UiLanguage)));
}

void TForm1::ApplyPortChoice() {
    state_.BaudListReady = 0;
    // An open port is closed through the button's handler before the switch and opened again by a
    // second call afterwards; if reopening fails the box is shown and the port stays closed.
    const bool wasOpen = state_.PortOpen != 0;
    if (wasOpen)
        ButtonM200Click();
    state_.CurrentPortName = ComboBox1->currentText();
    FillBaudList();
    SelectCurrentBaud();
    ApplyPortSettings();
    if (wasOpen)
        ButtonM200Click();
    state_.BaudListReady = 1;
}

void TForm1::ComboBox2Change() {
    if (state_.BaudListReady == 0 || ComboBox2->currentText().isEmpty())
        return;
    ApplyBaudChoice();
    SaveSettings(settings::SaveTrigger::ComboBox2Change);
}

void TForm1::ApplyBaudChoice() {
    const int ordinal = terminal::baudOrdinalOfText(ComboBox2->currentText().toStdString());
    const bool custom = ordinal == terminal::kCustomBaudOrdinal;
    // The custom rate goes in before "Custom" itself: an open port then switches straight to
    // it, where the rate it had before would be refused.
    bool isNumber = false;
    // A non-numeric text leaves the custom rate as the port had it.
    const int rate = Edit515->text().toInt(&isNumber);
    if (custom && isNumber)
        ReportLineSetting(LineSettingKind::CustomBaudRate, comPort1_->setCustomBaudRate(rate));
    const auto applied = comPort1_->setBaudOrdinal(ordinal);
    ReportLineSetting(LineSettingKind::BaudRate, applied);
    // The index follows only an accepted rate; the saved text is whatever the list shows, even
    // after a refusal.
    if (applied && ordinal < ComboBox2->count())
        ComboBox2->setCurrentIndex(ordinal);
    // The edit serves whenever "Custom" is chosen, so that a refused rate can be corrected.
    Edit515->setEnabled(custom);
    state_.CurrentBaudText = ComboBox2->currentText();
}

void TForm1::Edit515Change() {
    // A typed custom rate takes the list's path: applied again, then saved.
    ComboBox2Change();
}

void TForm1::ComComboBox1Change() {
    ApplyParityChoice();
    SaveSettings(settings::SaveTrigger::ComComboBox1Change);
}

void TForm1::ApplyParityChoice() {
    // A text with no parity behind it applies and reports nothing.
    if (auto parity = ComPort::parityOfText(ComComboBox1->currentText()))
        ReportLineSetting(LineSettingKind::Parity, comPort1_->setParity(*parity));
}

void TForm1::ComComboBox2Change() {
    ApplyStopBitsChoice();
    SaveSettings(settings::SaveTrigger::ComComboBox2Change);
}

void TForm1::ApplyStopBitsChoice() {
    if (auto stopBits = ComPort::stopBitsOfText(ComComboBox2->currentText()))
        ReportLineSetting(LineSettingKind::StopBits, comPort1_->setStopBits(*stopBits));
}

Expected<void, SerialError> TForm1::SelectBaudRate(int ordinal) {
    // The list of the remembered port, which the list box shows once it is rebuilt for it.
    const auto list = terminal::baudListForPort(
        discovery::ComNumberOf(state_.CurrentPortName.toStdString()), state_.ChipTypeByComNumber);
    // An ordinal past this port's list is shown as Custom with its rate in the edit: with 8 listed
    // rates, ordinal 10 shows Custom and puts the rate of ordinal 10, or 0 if it has none, in the
    // edit.
    const bool listed = ordinal < int(list.size());
    const int shown = listed ? ordinal : terminal::kCustomBaudOrdinal;
    if (!listed) {
        const auto rate = static_cast<int>(terminal::baudOfOrdinal(ordinal).value_or(0));
        {
            // The edit's own handler would apply its text as a choice and save it.
            const QSignalBlocker quiet(Edit515);
            Edit515->setText(QString::number(rate));
        }
        // A refusal returns before the list, the edit or the stored text change, and nothing is
        // saved.
        if (auto taken = comPort1_->setCustomBaudRate(rate); !taken)
            return taken;
    }
    if (auto taken = comPort1_->setBaudOrdinal(shown); !taken)
        return taken;
    if (shown < ComboBox2->count())
        ComboBox2->setCurrentIndex(shown);
    Edit515->setEnabled(!listed);
    // The stored text comes from the full rate table by the shown ordinal, not from this port's
    // list.
    state_.CurrentBaudText = qtText(terminal::kBaudRates[std::size_t(shown)]);
    SaveSettings(settings::SaveTrigger::ComboBox2Change);
    return {};
}

void TForm1::Connect1Click() {
    if (state_.PortOpen != 0)
        return;
    if (auto opened = comPort1_->setConnected(true); !opened) {
        messageBox(qtText(kConnectFailed), QMessageBox::Ok, boxAtHalf());
        return;
    }
    state_.PortOpen = 1;
    ShowPortState(true);
}

void TForm1::Disconnect1Click() {
    // Only a port recorded as open (1) is closed; any other value leaves things as they are.
    if (state_.PortOpen != 1)
        return;
    comPort1_->close();
    state_.PortOpen = 0;
    ShowPortState(false);
}

void TForm1::DTR1Click() {
    // DTR and RTS are applied only while the port is open; otherwise the check box changes with no
    // effect on the line.
    if (state_.PortOpen != 0)
        ReportLineSetting(LineSettingKind::Dtr, comPort1_->line().setDTR(DTR1->isChecked()));
}

void TForm1::RTS1Click() {
    if (state_.PortOpen != 0)
        ReportLineSetting(LineSettingKind::Rts, comPort1_->line().setRTS(RTS1->isChecked()));
}

void TForm1::Break1Click() {
    // Both boxes stand 100 and 150 pixels from the window frame's top-left.
    const QPoint place = frameGeometry().topLeft() + QPoint(100, 150);
    if (state_.PortOpen != 1) {
        messageBox(qtText(kBreakPortNotOpen), QMessageBox::Ok, place);
        return;
    }
    if (!comPort1_->line().setBreak(Break1->isChecked()))
        messageBox(qtText(kBreakNotSupported), QMessageBox::Ok, place);
}

void TForm1::ReportLineSetting(LineSettingKind setting,
                               const Expected<void, SerialError>& applied) {
    // An accepted setting is silent; a refused one names the setting and the port's error text on
    // panel 0.
    if (!applied)
        StatusBar1->setPanelText(
            StatusPanelState, qtText(terminal::lineSettingRefusedText(
                                  setting, applied.error().text.toStdString(), state_.UiLanguage)));
}

void TForm1::ComPort1Break() {
    StatusBar1->setPanelText(StatusPanelState, qtText(kReceiveBreak));
}

void TForm1::ComPort1Error(LineErrorSet errors) {
    const auto texts = terminal::lineErrorTexts(ComPort::comErrorsOf(errors));
    // Panel 0 changes only when there is a text for it; the line-error panel is always set.
    if (texts.panel0)
        StatusBar1->setPanelText(StatusPanelState, qtText(*texts.panel0));
    StatusBar1->setPanelText(StatusPanelLineError, qtText(texts.panel6));
}

void TForm1::ComPort1Lost() {
    // The port is closed and shown closed in the interface language, then the send list and the
    // YModem transfer are told.
    PortWriteFailed(false);
    sendList_->PortLost();
    YModemPortLost();
}

void TForm1::PortWriteFailed(bool chineseOnly) {
    // chineseOnly puts Chinese texts on the caption and panel whatever the interface language.
    const int lang = chineseOnly ? kChineseLanguage : state_.UiLanguage;
    comPort1_->close();
    state_.PortOpen = 0;
    ShowPortState(false);
    // Set again after ShowPortState, which used the interface language, so with chineseOnly the
    // caption ends in Chinese.
    ButtonM200->setText(qtText(kOpenPortCaption.in(lang)));
    ComLed1->setEnabled(false);
    StatusBar1->setPanelText(StatusPanelState, qtText(kPortLost.in(lang)));
    ButtonM101->setEnabled(true);
    if (CheckBoxM001->isChecked())
        CheckBoxM001->setChecked(false);
}

void TForm1::lineErrorsReceived(LineErrorSet errors) {
    // These slots pass the port's signals on to the handlers above.
    ComPort1Error(errors);
}

void TForm1::bytesReceived(const QByteArray& bytes) {
    ComPort1RxChar(bytes);
}

void TForm1::breakReceived() {
    ComPort1Break();
}

void TForm1::portLost(const SerialError&) {
    // A loss is handled only while the port is open by the state or by the port itself, so one
    // arriving after a close is ignored.
    if (state_.PortOpen != 0 || comPort1_->connected())
        ComPort1Lost();
}

} // namespace travik
