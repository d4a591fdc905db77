// The port connection: lists, line settings, modem lines and the line's events.
#include "terminal/port_panel.h"

#include "core/discovery/com_number.h"
#include "core/terminal/line_errors.h"
#include "core/terminal/line_settings.h"
#include "core/terminal/terminal_texts.h"
#include "discovery/device_discovery.h"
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

namespace {

// The item of a text, whatever its case; no handler runs.
void showItem(QComboBox* list, const QString& text) {
    // The match ignores case, so "none" selects an item "None". A text the list lacks leaves the
    // current item as it is.
    if (const int item = list->findText(text, Qt::MatchFixedString); item >= 0)
        list->setCurrentIndex(item);
}

// Shows the item of a choice, unless the list lacks it or the list and the port both have the
// choice already; true when the choice is then to be applied. No handler runs.
bool showNewChoice(QComboBox* list, const QString& choice, const QString& portHas) {
    // The match is exact and case-sensitive. Example: the list and the port both hold "COM3", so
    // the result is false and nothing is reapplied. If the list shows "COM3" while the port holds
    // "COM4", the item is shown and the result is true.
    const int item = list->findText(choice, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0 || (list->currentText() == choice && portHas == choice))
        return false;
    list->setCurrentIndex(item);
    return true;
}

} // namespace

// Only references are stored; the lists stay empty until fillPortAndBaudLists fills them.
PortPanel::PortPanel(const PortPanelControls& controls, PortPanelHost& host,
                     settings::SettingsSaver& settings, ComPort& port, PortSession& session,
                     DeviceDiscovery& discovery)
    : c_(controls), host_(host), settings_(settings), port_(port), session_(session),
      discovery_(discovery) {}

void PortPanel::resetPort() {
    // The edit text is cleared and the device line shows a single space, then the session is
    // closed before the host shows the reset.
    c_.portList->setEditText(QString());
    c_.deviceLine->setText(QStringLiteral(" "));
    session_.close();
    host_.showPortReset();
}

// After a successful probe the list is rebuilt from the sorted, non-empty names. The typed text is
// put back, so a rebuild does not change the shown port. A probe that finds nothing empties both
// the list and its text.
void PortPanel::fillPortList() {
    std::vector<std::string> names;
    if (discovery_.ports().ProbeComPorts(names) > 0) {
        discovery::SortComPortNames(names);
        const QString shown = c_.portList->currentText();
        c_.portList->clear();
        for (const auto& name : names)
            if (!name.empty())
                c_.portList->addItem(QString::fromStdString(name));
        c_.portList->setEditText(shown);
    } else {
        c_.portList->clear();
        c_.portList->setEditText(QString());
    }
}

bool PortPanel::showPort(const QString& port) {
    // The edit text is set even when the port is not listed; the result tells whether a list item
    // matched.
    c_.portList->setEditText(port);
    const int item = c_.portList->findText(port, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item < 0)
        return false;
    c_.portList->setCurrentIndex(item);
    return true;
}

void PortPanel::selectCurrentPort() {
    // A remembered port that the probe no longer finds resets the panel, which also closes the
    // session.
    if (!showPort(currentPortName_))
        resetPort();
}

void PortPanel::fillBaudList() {
    // The rates offered depend on the COM number of the shown port and on the discovered chip
    // types, so the device list must be filled first.
    const int n = discovery::ComNumberOf(c_.portList->currentText().toStdString());
    c_.baudList->clear();
    for (std::string_view rate : terminal::baudListForPort(n, discovery_.deviceList().chipTypes))
        c_.baudList->addItem(qtText(rate));
    c_.rtsBox->setEnabled(true);
}

void PortPanel::selectCurrentBaud() {
    c_.baudList->setEditText(currentBaudText_);
}

// Sets, in order, the port name, the baud rate, the parity and the stop bits, then the device
// line. When discovery has no device lines, the panel is reset, which closes the session.
void PortPanel::applyPortSettings() {
    // Each setting on its own: one the line refuses leaves the others to be applied.
    if (!currentPortName_.isEmpty())
        port_.setPort(currentPortName_);
    if (const QString baud = c_.baudList->currentText(); !baud.isEmpty()) {
        const int ordinal = terminal::baudOrdinalOfText(baud.toStdString());
        reportLineSetting(LineSettingKind::BaudRate, rateOfOrdinal(ordinal),
                          port_.setBaudOrdinal(ordinal));
        // The list shows the ordinal in force whether or not the chosen one was accepted, as long
        // as the list has that many items.
        if (port_.baudOrdinal() < c_.baudList->count())
            c_.baudList->setCurrentIndex(port_.baudOrdinal());
    }
    applyParityChoice();
    applyStopBitsChoice();
    if (discovery_.deviceList().lines.lines.empty()) {
        resetPort();
        return;
    }
    if (const QString port = c_.portList->currentText(); !port.isEmpty()) {
        const int n = discovery::ComNumberOf(port.toStdString());
        // The device line text changes only when the port's COM number has a discovered device
        // line; otherwise it keeps its last text.
        if (auto line = discovery::DeviceLineOfPort(discovery_.deviceList().lines, n))
            c_.deviceLine->setText(QString::fromStdString(*line));
    }
}

// Both lists are disabled and the port flag is lowered, so list changes during the rebuild cannot
// reach portPicked. The device list is filled after the port probe and before the baud list, which
// reads its chip types. The closing baudPicked passes the raised flag, then applies and saves the
// baud shown.
void PortPanel::fillPortAndBaudLists() {
    portListReady_ = false;
    c_.portList->setEnabled(false);
    c_.baudList->setEnabled(false);
    fillPortList();
    discovery_.fillDeviceList();
    selectCurrentPort();
    fillBaudList();
    selectCurrentBaud();
    applyPortSettings();
    portListReady_ = true;
    baudListReady_ = true;
    c_.portList->setEnabled(true);
    c_.baudList->setEnabled(true);
    baudPicked();
}

// Brackets a rebuild done elsewhere: until endListRebuild, portPicked, baudPicked and
// customRateEdited return without acting.
void PortPanel::beginListRebuild() {
    portListReady_ = false;
    baudListReady_ = false;
}

void PortPanel::endListRebuild() {
    portListReady_ = true;
    baudListReady_ = true;
}

void PortPanel::portPicked() {
    // Changes during a rebuild and an empty port text are ignored, so neither closes the session
    // nor saves.
    if (!portListReady_ || c_.portList->currentText().isEmpty())
        return;
    applyPortChoice();
    settings_.save(settings::SaveTrigger::PortChosen);
    host_.showStatus(StatusPanel::State, qtText(terminal::portSwitchedText(
                                             currentPortName_.toStdString(), host_.uiLanguage())));
}

void PortPanel::applyPortChoice() {
    // Lowering the baud flag keeps the baud list refill from running baudPicked. An open line is
    // closed, switched and reopened on the new port.
    baudListReady_ = false;
    const bool wasOpen = session_.isOpen();
    if (wasOpen)
        session_.close();
    currentPortName_ = c_.portList->currentText();
    fillBaudList();
    selectCurrentBaud();
    applyPortSettings();
    if (wasOpen)
        session_.openChosen();
    baudListReady_ = true;
}

void PortPanel::baudPicked() {
    if (!baudListReady_ || c_.baudList->currentText().isEmpty())
        return;
    applyBaudChoice();
    settings_.save(settings::SaveTrigger::BaudRateChosen);
}

// The custom rate is sent only when "Custom" is chosen and the edit holds a number. For example,
// "abc" sends no rate, and "Custom" then uses whatever custom rate the port already holds.
void PortPanel::applyBaudChoice() {
    const int ordinal = terminal::baudOrdinalOfText(c_.baudList->currentText().toStdString());
    const bool custom = ordinal == terminal::kCustomBaudOrdinal;
    // The custom rate goes in before "Custom" itself: an open port then switches straight to
    // it, where the rate it had before would be refused.
    bool isNumber = false;
    const int rate = c_.customBaud->text().toInt(&isNumber);
    if (custom && isNumber) {
        reportLineSetting(LineSettingKind::CustomBaudRate, QString::number(rate),
                          port_.setCustomBaudRate(rate));
    }
    // A refused ordinal makes the list show the rate in force instead.
    const auto applied = port_.setBaudOrdinal(ordinal);
    reportLineSetting(LineSettingKind::BaudRate, rateOfOrdinal(ordinal), applied);
    if (applied) {
        if (ordinal < c_.baudList->count())
            c_.baudList->setCurrentIndex(ordinal);
    } else {
        showBaudInForce();
    }
    // The edit serves whenever "Custom" is chosen, so that a refused rate can be corrected and
    // "Custom" chosen again.
    c_.customBaud->setEnabled(custom);
    // The shown text is remembered so selectCurrentBaud can restore it after the list is rebuilt
    // for another port.
    currentBaudText_ = c_.baudList->currentText();
}

void PortPanel::customRateEdited() {
    // The edit's text is saved even while the list shows a listed rate.
    if (!baudListReady_ || c_.baudList->currentText().isEmpty())
        return;
    // While the list shows another rate (after "Custom" was refused), the edit is being
    // corrected: its rate goes in when "Custom" is chosen again.
    if (terminal::baudOrdinalOfText(c_.baudList->currentText().toStdString()) ==
        terminal::kCustomBaudOrdinal)
        applyBaudChoice();
    settings_.save(settings::SaveTrigger::BaudRateChosen);
}

// An ordinal past the end of this port's list cannot be selected, so its rate is shown as the
// list's edit text instead.
void PortPanel::showBaudInForce() {
    if (port_.baudOrdinal() < c_.baudList->count())
        c_.baudList->setCurrentIndex(port_.baudOrdinal());
    else
        c_.baudList->setEditText(port_.baudText());
}

// The ordinal indexes kBaudRates directly, so it must be one of that table's ordinals. "Custom"
// gives the port's custom rate as a number.
QString PortPanel::rateOfOrdinal(int ordinal) const {
    if (ordinal == terminal::kCustomBaudOrdinal)
        return QString::number(port_.customBaudRate());
    return qtText(terminal::kBaudRates[std::size_t(ordinal)]);
}

// Both baud kinds report the numeric rate from the line settings. DTR, RTS and break have no text
// in force and give an empty string.
QString PortPanel::settingInForce(LineSettingKind setting) const {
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

void PortPanel::parityPicked() {
    applyParityChoice();
    settings_.save(settings::SaveTrigger::ParityChosen);
}

void PortPanel::applyParityChoice() {
    if (auto parity = ComPort::parityOfText(c_.parityList->currentText()))
        reportListChoice(c_.parityList, LineSettingKind::Parity, port_.setParity(*parity));
}

void PortPanel::stopBitsPicked() {
    applyStopBitsChoice();
    settings_.save(settings::SaveTrigger::StopBitsChosen);
}

void PortPanel::applyStopBitsChoice() {
    if (auto stopBits = ComPort::stopBitsOfText(c_.stopBitsList->currentText()))
        reportListChoice(c_.stopBitsList, LineSettingKind::StopBits, port_.setStopBits(*stopBits));
}

// A refused choice is reported with the text chosen, and the list moves to the item of the setting
// in force.
void PortPanel::reportListChoice(QComboBox* list, LineSettingKind setting,
                                 const Expected<void, SerialError>& applied) {
    reportLineSetting(setting, list->currentText(), applied);
    if (!applied)
        list->setCurrentIndex(list->findText(settingInForce(setting)));
}

// The port's list is computed from the remembered port, not from the list box. An ordinal past its
// end is sent as a custom rate. Example: a list of 10 rates and ordinal 12 put ordinal 12's rate
// into the edit, send it as the custom rate, then select "Custom". An ordinal with no rate gives
// 0.
Expected<void, SerialError> PortPanel::selectBaudRate(int ordinal) {
    // The list of the remembered port, which the list box shows once it is rebuilt for it.
    const auto list = terminal::baudListForPort(
        discovery::ComNumberOf(currentPortName_.toStdString()), discovery_.deviceList().chipTypes);
    const bool listed = ordinal < int(list.size());
    const int shown = listed ? ordinal : terminal::kCustomBaudOrdinal;
    const QString customText = c_.customBaud->text();
    // The edit's own handler would apply its text as a choice and save it.
    const auto setCustomText = [&](const QString& text) {
        const QSignalBlocker quiet(c_.customBaud);
        c_.customBaud->setText(text);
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
    if (shown < c_.baudList->count())
        c_.baudList->setCurrentIndex(shown);
    c_.customBaud->setEnabled(!listed);
    // The remembered text is the table entry of the ordinal actually selected, which for an
    // unlisted rate is "Custom".
    currentBaudText_ = qtText(terminal::kBaudRates[std::size_t(shown)]);
    settings_.save(settings::SaveTrigger::BaudRateChosen);
    return {};
}

QString PortPanel::applyPortIfNew(const QString& port) {
    // The return value is the port in force, so the caller learns whether the requested port took
    // effect.
    if (showNewChoice(c_.portList, port, port_.port()))
        applyPortChoice();
    return port_.port();
}

QString PortPanel::applyBaudIfNew(const QString& rate) {
    // Unlike the other apply...IfNew methods, this returns the list's text rather than the port's.
    if (showNewChoice(c_.baudList, rate, port_.baudText()))
        applyBaudChoice();
    return c_.baudList->currentText();
}

QString PortPanel::applyDataBitsIfNew(const QString& bits) {
    // Data bits have no list: a non-number or a value equal to the one in force is ignored, and
    // the text in force is returned either way.
    bool isNumber = false;
    const int number = bits.toInt(&isNumber);
    if (isNumber && number != port_.dataBits())
        reportLineSetting(LineSettingKind::DataBits, QString::number(number),
                          port_.setDataBits(number));
    return port_.dataBitsText();
}

QString PortPanel::applyParityIfNew(const QString& parity) {
    if (showNewChoice(c_.parityList, parity, port_.parityText()))
        applyParityChoice();
    return port_.parityText();
}

QString PortPanel::applyStopBitsIfNew(const QString& stopBits) {
    if (showNewChoice(c_.stopBitsList, stopBits, port_.stopBitsText()))
        applyStopBitsChoice();
    return port_.stopBitsText();
}

QString PortPanel::customRateText() const {
    return c_.customBaud->text();
}

void PortPanel::setCustomRateText(const QString& text) {
    c_.customBaud->setText(text);
}

QString PortPanel::parityText() const {
    return c_.parityList->currentText();
}

void PortPanel::showParityText(const QString& text) {
    showItem(c_.parityList, text);
}

QString PortPanel::stopBitsText() const {
    return c_.stopBitsList->currentText();
}

void PortPanel::showStopBitsText(const QString& text) {
    showItem(c_.stopBitsList, text);
}

void PortPanel::choosePort(const QString& port) {
    // portPicked reads the list's current text, so it acts on what showPort left there.
    showPort(port);
    portPicked();
}

void PortPanel::applyDtr() {
    // On a closed port the box only keeps its state; applyModemLines pushes it to the line later.
    if (session_.isOpen())
        reportLineSetting(LineSettingKind::Dtr, port_.line().setDTR(c_.dtrBox->isChecked()));
}

void PortPanel::applyRts() {
    if (session_.isOpen())
        reportLineSetting(LineSettingKind::Rts, port_.line().setRTS(c_.rtsBox->isChecked()));
}

void PortPanel::applyBreak() {
    if (!session_.isOpen()) {
        host_.tellAboutBreak(qtText(kBreakPortNotOpen));
        return;
    }
    // Any refusal of the break is reported as not supported, whatever the error.
    if (!port_.line().setBreak(c_.breakBox->isChecked()))
        host_.tellAboutBreak(qtText(kBreakNotSupported));
}

// Unlike applyDtr and applyRts, this does not check the session. It sets RTS, DTR and a cleared
// break in that order, and reports each refusal on its own.
void PortPanel::applyModemLines() {
    SerialPort& line = port_.line();
    reportLineSetting(LineSettingKind::Rts, line.setRTS(c_.rtsBox->isChecked()));
    reportLineSetting(LineSettingKind::Dtr, line.setDTR(c_.dtrBox->isChecked()));
    reportLineSetting(LineSettingKind::Break, line.setBreak(false));
}

// Reports only the line's error. The overload below also names the value refused and the value
// kept in force.
void PortPanel::reportLineSetting(LineSettingKind setting,
                                  const Expected<void, SerialError>& applied) {
    if (!applied)
        host_.showStatus(StatusPanel::State,
                         qtText(terminal::lineSettingRefusedText(
                             setting, applied.error().in(host_.uiLanguage()).toStdString(),
                             host_.uiLanguage())));
}

void PortPanel::reportLineSetting(LineSettingKind setting, const QString& refused,
                                  const Expected<void, SerialError>& applied) {
    if (applied)
        return;
    host_.showStatus(
        StatusPanel::State,
        qtText(terminal::lineSettingKeptText(
            setting, refused.toStdString(), applied.error().in(host_.uiLanguage()).toStdString(),
            settingInForce(setting).toStdString(), host_.uiLanguage())));
}

void PortPanel::breakArrived() {
    host_.showStatus(StatusPanel::State, qtText(kReceiveBreak));
}

void PortPanel::lineErrorsArrived(LineErrorSet errors) {
    // The state panel changes only when the texts include a message for it, while the line error
    // panel is rewritten on every report.
    const auto texts = terminal::lineErrorTexts(ComPort::comErrorsOf(errors));
    if (texts.panel0)
        host_.showStatus(StatusPanel::State, qtText(*texts.panel0));
    host_.showStatus(StatusPanel::LineError, qtText(texts.panel6));
}

} // namespace travik
