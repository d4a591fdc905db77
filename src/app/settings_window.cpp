#include "app/settings_window.h"

#include "app/form1.h"
#include "app/status_bar.h"
#include "core/settings/value_rules.h"
#include "core/settings/visible_geometry.h"
#include "core/terminal/crc_kind.h"
#include "firmware/command_baud.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "terminal/main_string.h"
#include "terminal/port_panel.h"
#include "terminal/reception.h"
#include "terminal/send_list.h"
#include "terminal/send_pipeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace travik {

namespace {

// A box set from the file behaves as if the user changed it: its handler runs on a change.
void setBox(QCheckBox* box, bool checked) {
    box->setChecked(checked);
}

// A serial combo box takes the item whose text matches, ignoring case; no handler runs.
void selectItem(QComboBox* combo, const std::string& text) {
    const int item = combo->findText(qtText(text), Qt::MatchFixedString);
    if (item >= 0)
        combo->setCurrentIndex(item);
}

std::vector<settings::ScreenRect> screens() {
    std::vector<settings::ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        rects.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    return rects;
}

} // namespace

QString SettingsWindow::dataDirectory() const {
    return form_.state().DataDirectory;
}

int SettingsWindow::uiLanguage() const {
    return form_.state().UiLanguage;
}

settings::SettingsSnapshot SettingsWindow::settingsSnapshot() const {
    const MainState& state = form_.state();
    const PortPanel& panel = form_.portPanel();
    const MainString& mainString = form_.mainString();
    const SendList& list = form_.sendList();
    settings::SettingsSnapshot s;
    s.CurrentBaudText = utf8Text(panel.currentBaudText());
    s.ParityText = utf8Text(form_.ComComboBox1->currentText());
    s.StopBitsText = utf8Text(form_.ComComboBox2->currentText());
    s.AutoStartSecondInstance = state.AutoStartSecondInstance;
    s.OpenPortAfterStart = state.OpenPortAfterStart;
    s.CrcType = form_.sendPipeline().crcChoice().code();
    s.HexView = form_.reception().hexView();
    s.CustomBaudRate = utf8Text(form_.Edit515->text());
    s.AppendCrc = form_.CheckBoxM301->isChecked();
    s.AutoWrap = form_.CheckBoxM302->isChecked();
    s.RowCount = list.rowCount();
    s.ListCrLf = form_.CheckBox_Strings_002->isChecked();
    s.ListCycleLimit = list.cycleLimit();
    s.MainSendLimit = mainString.sendLimit();
    s.MainCrLf = form_.CheckBoxM003->isChecked();
    s.ListInterval = utf8Text(form_.Edit_Strings_Timer->text());
    s.MainPeriod = utf8Text(form_.Edit_Main_Timer->text());
    s.MainIsHex = form_.CheckBoxM002->isChecked();
    s.MainStringAsc = utf8Text(mainString.textForm());
    s.MainStringHex = utf8Text(mainString.hexForm());
    s.RowTypes = list.rowTypes();
    return s;
}

settings::Instance SettingsWindow::settingsRole() const {
    const MainState& state = form_.state();
    return settings::InstanceOf(state.IsFirstInstance(), state.IsSecondInstance());
}

settings::SerialLineTexts SettingsWindow::lineTexts() const {
    const ComPort& port = form_.ComPort1();
    return {utf8Text(port.port()), utf8Text(port.baudText()), utf8Text(port.parityText()),
            utf8Text(port.stopBitsText())};
}

settings::FormGeometry SettingsWindow::geometry() const {
    return {form_.x(), form_.y(), form_.height(), form_.width()};
}

void SettingsWindow::placeWindow(const settings::FormGeometry& stored) {
    const auto rects = screens();
    const settings::FormGeometry shown = settings::ClampToVisible(stored, rects);
    form_.move(shown.Left, shown.Top);
    form_.resize(shown.Width, shown.Height);
}

void SettingsWindow::applySettings(const settings::ConfigRead& read) {
    MainState& state = form_.state();
    PortPanel& panel = form_.portPanel();
    MainString& mainString = form_.mainString();
    SendList& list = form_.sendList();
    const settings::SettingsSnapshot& v = read.Values;
    auto has = [&read](int line) { return read.present(line); };

    panel.setCurrentPortName(qtText(settings::CurrentPortNameAfterRead(v, settingsRole())));
    if (has(3))
        panel.setCurrentBaudText(qtText(v.CurrentBaudText));
    if (has(4))
        selectItem(form_.ComComboBox1, v.ParityText);
    if (has(5))
        selectItem(form_.ComComboBox2, v.StopBitsText);
    if (has(6))
        state.AutoStartSecondInstance = v.AutoStartSecondInstance;
    if (has(7))
        state.OpenPortAfterStart = v.OpenPortAfterStart;
    if (has(8))
        form_.sendPipeline().setCrcChoice(terminal::CrcChoice::ofCode(v.CrcType));
    if (has(9))
        form_.reception().setHexView(v.HexView);
    if (has(10))
        form_.Edit515->setText(qtText(v.CustomBaudRate));
    if (has(11))
        setBox(form_.CheckBoxM301, v.AppendCrc);
    if (has(12))
        setBox(form_.CheckBoxM302, v.AutoWrap);
    placeWindow(settings::PlacementAfterRead(v, settingsRole()));
    if (has(17))
        list.setRowCount(v.RowCount);
    if (has(18))
        setBox(form_.CheckBox_Strings_002, v.ListCrLf);
    if (has(19))
        list.setCycleLimit(v.ListCycleLimit);
    if (has(20))
        mainString.setSendLimit(v.MainSendLimit);
    if (has(21))
        setBox(form_.CheckBoxM003, v.MainCrLf);
    if (has(22))
        form_.Edit_Strings_Timer->setText(qtText(v.ListInterval));
    if (has(23))
        form_.Edit_Main_Timer->setText(qtText(v.MainPeriod));
    if (has(24))
        setBox(form_.CheckBoxM002, v.MainIsHex);
    if (has(25))
        mainString.setTextForm(qtText(v.MainStringAsc));
    if (has(26))
        mainString.setHexForm(qtText(v.MainStringHex));
    if (auto shown = settings::MainEditText(settingsSnapshot()))
        form_.Edit_Main->setText(qtText(*shown));
    list.setRowTypes(v.RowTypes);
}

void SettingsWindow::applyDefaults(const settings::SettingsSnapshot& v) {
    MainString& mainString = form_.mainString();
    mainString.setHexForm(qtText(v.MainStringHex));
    mainString.setTextForm(qtText(v.MainStringAsc));
    form_.Edit_Main->setText(form_.CheckBoxM002->isChecked() ? mainString.hexForm()
                                                             : mainString.textForm());
    form_.sendList().setRowCount(v.RowCount);
    form_.portPanel().setCurrentPortName(form_.ComPort1().port());
    form_.portPanel().setCurrentBaudText(qtText(v.CurrentBaudText));
    form_.state().ConfigReady = true;
    placeWindow(v.savedGeometry());
}

settings::SaveContext SettingsWindow::saveContext() const {
    const MainState& state = form_.state();
    return {state.CommandLineMode, state.ConfigReady, state.IsFirstInstance(), false};
}

std::string SettingsWindow::commandBaudRate() const {
    return utf8Text(form_.commandBaud().rate());
}

void SettingsWindow::reportFileWrite(const QString& path,
                                     const Expected<qint64, QString>& written) {
    form_.reportFileWrite(path, written);
}

void SettingsWindow::showState(const QString& text) {
    form_.StatusBar1->setPanelText(StatusPanelState, text);
}

settings::SavePacer::Clock::time_point SettingsWindow::now() const {
    return form_.saveClock();
}

void SettingsWindow::registerShutdown(std::function<void()> stop) {
    form_.registerShutdown(std::move(stop));
}

} // namespace travik
