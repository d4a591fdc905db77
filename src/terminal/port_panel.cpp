// The port connection: lists, line settings, open and close, modem lines and line events.
#include "terminal/port_panel.h"

#include "core/discovery/com_number.h"
#include "core/terminal/line_errors.h"
#include "core/terminal/line_settings.h"
#include "core/terminal/terminal_texts.h"
#include "platform/com_port.h"
#include "platform/port_discovery.h"
#include "platform/qt_text.h"
#include "terminal/port_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace travik {

using namespace terminal::texts;
using terminal::LineSettingKind;

PortPanel::PortPanel(const PortPanelControls& controls, PortPanelState state, PortPanelHost& host,
                     ComPort& port, PortSession& session, PortDiscovery& discovery)
    : c_(controls), s_(state), host_(host), port_(port), session_(session), discovery_(discovery) {}

void PortPanel::ResetPort() {
    c_.ComboBox1->setEditText(QString());
    c_.Label6->setText(QStringLiteral(" "));
    session_.close();
    host_.showPortReset();
}

void PortPanel::FillPortList() {
    std::vector<std::string> names;
    if (discovery_.ProbeComPorts(names) > 0) {
        discovery::SortComPortNames(names);
        const QString shown = c_.ComboBox1->currentText();
        c_.ComboBox1->clear();
        for (const auto& name : names)
            if (!name.empty())
                c_.ComboBox1->addItem(QString::fromStdString(name));
        c_.ComboBox1->setEditText(shown);
    } else {
        c_.ComboBox1->clear();
        c_.ComboBox1->setEditText(QString());
    }
}

void PortPanel::SelectCurrentPort() {
    c_.ComboBox1->setEditText(s_.CurrentPortName);
    const int item =
        c_.ComboBox1->findText(s_.CurrentPortName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0) {
        c_.ComboBox1->setCurrentIndex(item);
        return;
    }
    ResetPort();
}

void PortPanel::FillBaudList() {
    const int n = discovery::ComNumberOf(c_.ComboBox1->currentText().toStdString());
    CurrentComNumber_ = n;
    c_.ComboBox2->clear();
    for (std::string_view rate : terminal::baudListForPort(n, s_.ChipTypeByComNumber))
        c_.ComboBox2->addItem(qtText(rate));
    c_.RTS1->setEnabled(true);
}

void PortPanel::SelectCurrentBaud() {
    c_.ComboBox2->setEditText(s_.CurrentBaudText);
}

void PortPanel::ApplyPortSettings() {
    // Each setting on its own: one the line refuses leaves the others to be applied.
    if (!s_.CurrentPortName.isEmpty())
        port_.setPort(s_.CurrentPortName);
    if (const QString baud = c_.ComboBox2->currentText(); !baud.isEmpty()) {
        const int ordinal = terminal::baudOrdinalOfText(baud.toStdString());
        ReportLineSetting(LineSettingKind::BaudRate, RateOfOrdinal(ordinal),
                          port_.setBaudOrdinal(ordinal));
        if (port_.baudOrdinal() < c_.ComboBox2->count())
            c_.ComboBox2->setCurrentIndex(port_.baudOrdinal());
    }
    ApplyParityChoice();
    ApplyStopBitsChoice();
    if (host_.devices().lines.lines.empty()) {
        ResetPort();
        return;
    }
    if (const QString port = c_.ComboBox1->currentText(); !port.isEmpty()) {
        const int n = discovery::ComNumberOf(port.toStdString());
        if (auto line = discovery::DeviceLineOfPort(host_.devices().lines, n))
            c_.Label6->setText(QString::fromStdString(*line));
    }
}

void PortPanel::FillPortAndBaudLists() {
    s_.PortListReady = 0;
    c_.ComboBox1->setEnabled(false);
    c_.ComboBox2->setEnabled(false);
    FillPortList();
    host_.fillDeviceList();
    SelectCurrentPort();
    FillBaudList();
    SelectCurrentBaud();
    ApplyPortSettings();
    s_.PortListReady = 1;
    s_.BaudListReady = 1;
    c_.ComboBox1->setEnabled(true);
    c_.ComboBox2->setEnabled(true);
    ComboBox2Change();
}

void PortPanel::ButtonM200Click() {
    if (session_.isOpen())
        session_.close();
    else if (c_.ComboBox1->currentText().isEmpty())
        host_.showStatus(TerminalPanel::State, qtText(kSelectAPort.in(host_.uiLanguage())));
    else
        session_.open(PortOpener::OpenButton);
}

void PortPanel::ComboBox1Change() {
    if (s_.PortListReady == 0 || c_.ComboBox1->currentText().isEmpty())
        return;
    ApplyPortChoice();
    host_.saveSettings(settings::SaveTrigger::ComboBox1Change);
    host_.showStatus(
        TerminalPanel::State,
        qtText(terminal::portSwitchedText(s_.CurrentPortName.toStdString(), host_.uiLanguage())));
}

void PortPanel::ApplyPortChoice() {
    s_.BaudListReady = 0;
    const bool wasOpen = session_.isOpen();
    if (wasOpen)
        ButtonM200Click();
    s_.CurrentPortName = c_.ComboBox1->currentText();
    FillBaudList();
    SelectCurrentBaud();
    ApplyPortSettings();
    if (wasOpen)
        ButtonM200Click();
    s_.BaudListReady = 1;
}

void PortPanel::ComboBox2Change() {
    if (s_.BaudListReady == 0 || c_.ComboBox2->currentText().isEmpty())
        return;
    ApplyBaudChoice();
    host_.saveSettings(settings::SaveTrigger::ComboBox2Change);
}

void PortPanel::ApplyBaudChoice() {
    const int ordinal = terminal::baudOrdinalOfText(c_.ComboBox2->currentText().toStdString());
    const bool custom = ordinal == terminal::kCustomBaudOrdinal;
    // The custom rate goes in before "Custom" itself: an open port then switches straight to
    // it, where the rate it had before would be refused.
    bool isNumber = false;
    const int rate = c_.Edit515->text().toInt(&isNumber);
    if (custom && isNumber) {
        ReportLineSetting(LineSettingKind::CustomBaudRate, QString::number(rate),
                          port_.setCustomBaudRate(rate));
    }
    const auto applied = port_.setBaudOrdinal(ordinal);
    ReportLineSetting(LineSettingKind::BaudRate, RateOfOrdinal(ordinal), applied);
    if (applied) {
        if (ordinal < c_.ComboBox2->count())
            c_.ComboBox2->setCurrentIndex(ordinal);
    } else {
        ShowBaudInForce();
    }
    // The edit serves whenever "Custom" is chosen, so that a refused rate can be corrected and
    // "Custom" chosen again.
    c_.Edit515->setEnabled(custom);
    s_.CurrentBaudText = c_.ComboBox2->currentText();
}

void PortPanel::Edit515Change() {
    if (s_.BaudListReady == 0 || c_.ComboBox2->currentText().isEmpty())
        return;
    // While the list shows another rate (after "Custom" was refused), the edit is being
    // corrected: its rate goes in when "Custom" is chosen again.
    if (terminal::baudOrdinalOfText(c_.ComboBox2->currentText().toStdString()) ==
        terminal::kCustomBaudOrdinal)
        ApplyBaudChoice();
    host_.saveSettings(settings::SaveTrigger::ComboBox2Change);
}

void PortPanel::ShowBaudInForce() {
    if (port_.baudOrdinal() < c_.ComboBox2->count())
        c_.ComboBox2->setCurrentIndex(port_.baudOrdinal());
    else
        c_.ComboBox2->setEditText(port_.baudText());
}

QString PortPanel::RateOfOrdinal(int ordinal) const {
    if (ordinal == terminal::kCustomBaudOrdinal)
        return QString::number(port_.customBaudRate());
    return qtText(terminal::kBaudRates[std::size_t(ordinal)]);
}

QString PortPanel::SettingInForce(LineSettingKind setting) const {
    switch (setting) {
    case LineSettingKind::BaudRate:
    case LineSettingKind::CustomBaudRate:
        return QString::number(port_.lineSettings().baudRate);
    case LineSettingKind::Parity:
        return port_.parityText();
    case LineSettingKind::StopBits:
        return port_.stopBitsText();
    case LineSettingKind::DataBits:
        return port_.dataBitsText();
    case LineSettingKind::Dtr:
    case LineSettingKind::Rts:
    case LineSettingKind::Break:
        break;
    }
    return {};
}

void PortPanel::ComComboBox1Change() {
    ApplyParityChoice();
    host_.saveSettings(settings::SaveTrigger::ComComboBox1Change);
}

void PortPanel::ApplyParityChoice() {
    const QString chosen = c_.ComComboBox1->currentText();
    if (auto parity = ComPort::parityOfText(chosen)) {
        const auto applied = port_.setParity(*parity);
        ReportLineSetting(LineSettingKind::Parity, chosen, applied);
        if (!applied)
            c_.ComComboBox1->setCurrentIndex(c_.ComComboBox1->findText(port_.parityText()));
    }
}

void PortPanel::ComComboBox2Change() {
    ApplyStopBitsChoice();
    host_.saveSettings(settings::SaveTrigger::ComComboBox2Change);
}

void PortPanel::ApplyStopBitsChoice() {
    const QString chosen = c_.ComComboBox2->currentText();
    if (auto stopBits = ComPort::stopBitsOfText(chosen)) {
        const auto applied = port_.setStopBits(*stopBits);
        ReportLineSetting(LineSettingKind::StopBits, chosen, applied);
        if (!applied)
            c_.ComComboBox2->setCurrentIndex(c_.ComComboBox2->findText(port_.stopBitsText()));
    }
}

Expected<void, SerialError> PortPanel::SelectBaudRate(int ordinal) {
    // The list of the remembered port, which the list box shows once it is rebuilt for it.
    const auto list = terminal::baudListForPort(
        discovery::ComNumberOf(s_.CurrentPortName.toStdString()), s_.ChipTypeByComNumber);
    const bool listed = ordinal < int(list.size());
    const int shown = listed ? ordinal : terminal::kCustomBaudOrdinal;
    const QString customText = c_.Edit515->text();
    // The edit's own handler would apply its text as a choice and save it.
    const auto setCustomText = [&](const QString& text) {
        const QSignalBlocker quiet(c_.Edit515);
        c_.Edit515->setText(text);
    };
    const auto refused = [&](Expected<void, SerialError> taken) {
        // The edit shows the custom rate that stands, not the one the line refused.
        setCustomText(customText);
        return taken;
    };
    if (!listed) {
        const auto rate = static_cast<int>(terminal::baudOfOrdinal(ordinal).value_or(0));
        setCustomText(QString::number(rate));
        if (auto taken = port_.setCustomBaudRate(rate); !taken)
            return refused(taken);
    }
    if (auto taken = port_.setBaudOrdinal(shown); !taken)
        return refused(taken);
    if (shown < c_.ComboBox2->count())
        c_.ComboBox2->setCurrentIndex(shown);
    c_.Edit515->setEnabled(!listed);
    s_.CurrentBaudText = qtText(terminal::kBaudRates[std::size_t(shown)]);
    host_.saveSettings(settings::SaveTrigger::ComboBox2Change);
    return {};
}

void PortPanel::Disconnect1Click() {
    if (session_.isOpen())
        session_.close();
}

void PortPanel::DTR1Click() {
    if (session_.isOpen())
        ReportLineSetting(LineSettingKind::Dtr, port_.line().setDTR(c_.DTR1->isChecked()));
}

void PortPanel::RTS1Click() {
    if (session_.isOpen())
        ReportLineSetting(LineSettingKind::Rts, port_.line().setRTS(c_.RTS1->isChecked()));
}

void PortPanel::Break1Click() {
    if (!session_.isOpen()) {
        host_.tellAboutBreak(qtText(kBreakPortNotOpen));
        return;
    }
    if (!port_.line().setBreak(c_.Break1->isChecked()))
        host_.tellAboutBreak(qtText(kBreakNotSupported));
}

void PortPanel::ReportLineSetting(LineSettingKind setting,
                                  const Expected<void, SerialError>& applied) {
    if (!applied)
        host_.showStatus(TerminalPanel::State,
                         qtText(terminal::lineSettingRefusedText(
                             setting, applied.error().in(host_.uiLanguage()).toStdString(),
                             host_.uiLanguage())));
}

void PortPanel::ReportLineSetting(LineSettingKind setting, const QString& refused,
                                  const Expected<void, SerialError>& applied) {
    if (applied)
        return;
    host_.showStatus(
        TerminalPanel::State,
        qtText(terminal::lineSettingKeptText(
            setting, refused.toStdString(), applied.error().in(host_.uiLanguage()).toStdString(),
            SettingInForce(setting).toStdString(), host_.uiLanguage())));
}

void PortPanel::ComPort1Break() {
    host_.showStatus(TerminalPanel::State, qtText(kReceiveBreak));
}

void PortPanel::ComPort1Error(LineErrorSet errors) {
    const auto texts = terminal::lineErrorTexts(ComPort::comErrorsOf(errors));
    if (texts.panel0)
        host_.showStatus(TerminalPanel::State, qtText(*texts.panel0));
    host_.showStatus(TerminalPanel::LineError, qtText(texts.panel6));
}

} // namespace travik
