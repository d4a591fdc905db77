// What the settings file's lines hold: gathered from the modules that keep the values, and laid
// over them again when the file is read.
#include "core/settings/value_rules.h"
#include "core/terminal/crc_kind.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "settings/settings_file.h"
#include "settings/settings_host.h"
#include "terminal/main_string.h"
#include "terminal/port_panel.h"
#include "terminal/reception.h"
#include "terminal/send_list.h"
#include "terminal/send_pipeline.h"

namespace travik {

settings::SettingsSnapshot SettingsFile::snapshot() const {
    const SettingsModules& m = modules();
    // Starts from fileOnly_ so the file-only lines carry through; the fields set below are taken
    // from the modules as they are now, as UTF-8 text where they are strings.
    settings::SettingsSnapshot s = fileOnly_;
    s.CurrentBaudText = utf8Text(m.portPanel.currentBaudText());
    s.ParityText = utf8Text(m.portPanel.parityText());
    s.StopBitsText = utf8Text(m.portPanel.stopBitsText());
    // The CRC choice is stored as its code; apply turns it back with CrcChoice::ofCode.
    s.CrcType = m.sendPipeline.crcChoice().code();
    s.HexView = m.reception.hexView();
    s.CustomBaudRate = utf8Text(m.portPanel.customRateText());
    s.AppendCrc = m.sendPipeline.appendsCrc();
    s.AutoWrap = m.sendList.autoWrap();
    s.RowCount = m.sendList.rowCount();
    s.ListCrLf = m.sendList.appendsCrLf();
    s.ListCycleLimit = m.sendList.cycleLimit();
    s.MainSendLimit = m.mainString.sendLimit();
    s.MainCrLf = m.mainString.appendsCrLf();
    s.ListInterval = utf8Text(m.sendList.intervalText());
    s.MainPeriod = utf8Text(m.mainString.periodText());
    s.MainIsHex = m.mainString.hexPicked();
    s.MainStringAsc = utf8Text(m.mainString.textForm());
    s.MainStringHex = utf8Text(m.mainString.hexForm());
    s.RowTypes = m.sendList.rowTypes();
    return s;
}

settings::SerialLineTexts SettingsFile::lineTexts() const {
    // The line the port runs, as opposed to the panel's choices read in snapshot().
    const ComPort& port = modules().port;
    return {utf8Text(port.port()), utf8Text(port.baudText()), utf8Text(port.parityText()),
            utf8Text(port.stopBitsText())};
}

// Each module takes its lines in file order, each value set as the user would set it, so that
// what a change sets off runs; a line the file lacks leaves its value as it is. The modules'
// values do not depend on one another, nor on the window's place.
void SettingsFile::apply(const settings::ConfigRead& read) {
    const SettingsModules& m = modules();
    const settings::SettingsSnapshot& v = read.Values;
    // take runs a setter only when the file had that line, so a missing line leaves the module's
    // value untouched.
    const auto take = [&read](int line, const auto& set) {
        if (read.present(line))
            set();
    };
    const settings::Instance role = host_.settingsRole();

    PortPanel& panel = m.portPanel;
    panel.setCurrentPortName(qtText(settings::CurrentPortNameAfterRead(v, role)));
    take(3, [&] { panel.setCurrentBaudText(qtText(v.CurrentBaudText)); });
    take(4, [&] { panel.showParityText(qtText(v.ParityText)); });
    take(5, [&] { panel.showStopBitsText(qtText(v.StopBitsText)); });
    take(10, [&] { panel.setCustomRateText(qtText(v.CustomBaudRate)); });

    // Port panel first, then the pipeline and reception, list and main string; the values do not
    // depend on one another, so this order only follows the file's.
    take(8, [&] { m.sendPipeline.setCrcChoice(terminal::CrcChoice::ofCode(v.CrcType)); });
    take(9, [&] { m.reception.setHexView(v.HexView); });
    take(11, [&] { m.sendPipeline.setAppendsCrc(v.AppendCrc); });

    SendList& list = m.sendList;
    take(12, [&] { list.setAutoWrap(v.AutoWrap); });
    take(17, [&] { list.setRowCount(v.RowCount); });
    take(18, [&] { list.setAppendsCrLf(v.ListCrLf); });
    take(19, [&] { list.setCycleLimit(v.ListCycleLimit); });
    take(22, [&] { list.setIntervalText(qtText(v.ListInterval)); });
    // Row types are set whether or not their lines were present.
    list.setRowTypes(v.RowTypes);

    MainString& mainString = m.mainString;
    take(20, [&] { mainString.setSendLimit(v.MainSendLimit); });
    take(21, [&] { mainString.setAppendsCrLf(v.MainCrLf); });
    take(23, [&] { mainString.setPeriodText(qtText(v.MainPeriod)); });
    take(24, [&] { mainString.pickHex(v.MainIsHex); });
    take(25, [&] { mainString.setTextForm(qtText(v.MainStringAsc)); });
    take(26, [&] { mainString.setHexForm(qtText(v.MainStringHex)); });
    // The edit text is worked out from snapshot() after the setters above, so it reflects the
    // values just taken; nothing is shown when there is none.
    if (auto shown = settings::MainEditText(snapshot()))
        mainString.showText(qtText(*shown));

    // The window is placed last, from the stored place and this copy's role.
    host_.placeWindow(settings::PlacementAfterRead(v, role));
}

void SettingsFile::applyDefaults(const settings::SettingsSnapshot& v) {
    const SettingsModules& m = modules();
    // Both forms are set before showText, which picks between them by the module's own hex choice,
    // not by any default.
    m.mainString.setHexForm(qtText(v.MainStringHex));
    m.mainString.setTextForm(qtText(v.MainStringAsc));
    m.mainString.showText(m.mainString.hexPicked() ? m.mainString.hexForm()
                                                   : m.mainString.textForm());
    m.sendList.setRowCount(v.RowCount);
    // A new file takes the port the port object runs now, not a name from the defaults.
    m.portPanel.setCurrentPortName(m.port.port());
    m.portPanel.setCurrentBaudText(qtText(v.CurrentBaudText));
    // Set before applyNewFileDefaults saves, so that save comes after the host learns the settings
    // may be written.
    host_.setConfigReady();
    host_.placeWindow(v.savedGeometry());
}

} // namespace travik
