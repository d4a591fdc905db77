// The settings file mConfig.ini: written from the window's state, read and applied to it.
#include "app/form1.h"
#include "core/settings/config_reader.h"
#include "core/settings/config_writer.h"
#include "core/settings/instance_lines.h"
#include "core/settings/move_save.h"
#include "core/settings/new_file_defaults.h"
#include "core/settings/save_gates.h"
#include "core/settings/value_rules.h"
#include "core/settings/visible_geometry.h"
#include "core/terminal/crc_kind.h"
#include "platform/ansi_width.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "platform/regular_file.h"
#include "terminal/receive_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <algorithm>

namespace travik {

namespace {

// Qt strings go to the core settings code as UTF-8 std::string and come back through qt().
std::string utf8(const QString& text) {
    return text.toStdString();
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A box set from the file behaves as if the user changed it: its handler runs on a change.
void setBox(QCheckBox* box, bool checked) {
    box->setChecked(checked);
}

// A serial combo box takes the item whose text matches, ignoring case; no handler runs.
void selectItem(QComboBox* combo, const std::string& text) {
    // Qt::MatchFixedString compares the whole text without regard to case, so "none" finds "None".
    // A text with no match leaves the current item selected.
    const int item = combo->findText(qt(text), Qt::MatchFixedString);
    if (item >= 0)
        combo->setCurrentIndex(item);
}

// The available area of every screen, which leaves out what the desktop reserves, goes to
// ClampToVisible.
std::vector<settings::ScreenRect> screens() {
    std::vector<settings::ScreenRect> rects;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        rects.push_back({area.left(), area.top(), area.width(), area.height()});
    }
    return rects;
}

} // namespace

QString TForm1::configFilePath() const {
    return state_.DataDirectory + QStringLiteral("/mConfig.ini");
}

// Some fields come from state_ and others straight from the widgets as they show now, so a
// snapshot taken during applySettings sees what has been applied so far.
settings::SettingsSnapshot TForm1::settingsSnapshot() const {
    settings::SettingsSnapshot s;
    s.FirstInstancePort = utf8(state_.FirstInstancePort);
    s.SecondInstancePort = utf8(state_.SecondInstancePort);
    s.CurrentBaudText = utf8(state_.CurrentBaudText);
    s.ParityText = utf8(ComComboBox1->currentText());
    s.StopBitsText = utf8(ComComboBox2->currentText());
    s.AutoStartSecondInstance = state_.AutoStartSecondInstance;
    s.OpenPortAfterStart = state_.OpenPortAfterStart;
    s.CrcType = state_.CrcType;
    s.CheckBoxM300 = CheckBoxM300->isChecked();
    s.Edit515 = utf8(Edit515->text());
    s.CheckBoxM301 = CheckBoxM301->isChecked();
    s.CheckBoxM302 = CheckBoxM302->isChecked();
    s.SavedFormLeft = state_.SavedFormLeft;
    s.SavedFormTop = state_.SavedFormTop;
    s.SavedFormHeight = state_.SavedFormHeight;
    s.SavedFormWidth = state_.SavedFormWidth;
    s.RowCount = state_.RowCount;
    s.CheckBox_Strings_002 = CheckBox_Strings_002->isChecked();
    s.ListCycleLimit = state_.ListCycleLimit;
    s.MainSendLimit = state_.MainSendLimit;
    s.CheckBoxM003 = CheckBoxM003->isChecked();
    s.Edit_Strings_Timer = utf8(Edit_Strings_Timer->text());
    s.Edit_Main_Timer = utf8(Edit_Main_Timer->text());
    s.CheckBoxM002 = CheckBoxM002->isChecked();
    s.MainStringAsc = utf8(state_.MainStringAsc);
    s.MainStringHex = utf8(state_.MainStringHex);
    s.RowTypes = state_.RowTypes;
    return s;
}

settings::Instance TForm1::settingsRole() const {
    return settings::InstanceOf(state_.IsFirstInstance(), state_.IsSecondInstance());
}

// A settings file that could not be used is the user's until they say otherwise: the first
// write moves it aside to mConfig.ini.bak (replacing an older one). False when it could not
// be moved, and then nothing may be written over it.
bool TForm1::KeepUnusableConfigFile() {
    // There is nothing to keep when the last read was usable or no file existed.
    if (!configFileUnusable_)
        return true;
    const QString path = configFilePath();
    // The other copy of the program may have kept it and written a whole file meanwhile.
    if (QFileInfo::exists(path) && !readConfigFileOnDisk()) {
        const QString backup = path + QStringLiteral(".bak");
        // Any older backup is removed first, because QFile::rename does not replace an existing
        // file.
        QFile::remove(backup);
        // On failure the flag stays set, so the next write tries the move again and still writes
        // nothing.
        if (!QFile::rename(path, backup))
            return false;
    }
    configFileUnusable_ = false;
    return true;
}

void TForm1::WriteConfigFile() {
    // Nothing is written unless the gates accept the context and any unusable file has been moved
    // aside.
    if (!settings::WriterAccepts(saveContext()) || !KeepUnusableConfigFile())
        return;
    settings::SettingsSnapshot values = settingsSnapshot();
    // RereadInstancePorts gets the file as it now is on disk and may change both port values
    // before the write. state_ takes them, so the window and the file agree. A file that cannot be
    // read leaves the snapshot's ports.
    if (const auto existing = readRegularFile(configFilePath())) {
        settings::RereadInstancePorts(utf8(decodeAnsi(*existing, state_.UiLanguage)), values);
        state_.FirstInstancePort = qt(values.FirstInstancePort);
        state_.SecondInstancePort = qt(values.SecondInstancePort);
    }
    // The line settings written are those of the port object, not the parity and stop-bit boxes
    // the snapshot holds.
    const settings::SerialLineTexts line{utf8(comPort1_->port()), utf8(comPort1_->baudText()),
                                         utf8(comPort1_->parityText()),
                                         utf8(comPort1_->stopBitsText())};
    const settings::FormGeometry window{x(), y(), height(), width()};
    const int lang = state_.UiLanguage;
    // The writer gets the width of the language's ANSI characters along with the language.
    const std::string text = settings::WriteConfigText(
        settings::SnapshotToWrite(values, line, window, settingsRole()), lang, ansiWidthOf(lang));
    // The write's result, whether it succeeded or failed, is handed to ReportFileWrite with the
    // path.
    ReportFileWrite(configFilePath(),
                    writeFileAtomically(configFilePath(), encodeAnsi(qt(text), lang), lang));
    // The pacer is told of the write whatever its result, so a paced geometry save counts from
    // here.
    geometrySaves_.written(saveClock());
}

void TForm1::placeWindow(const settings::FormGeometry& stored) {
    const auto rects = screens();
    // The stored geometry is brought onto the screens now attached before the window is moved and
    // sized.
    const settings::FormGeometry shown = settings::ClampToVisible(stored, rects);
    move(shown.Left, shown.Top);
    resize(shown.Width, shown.Height);
}

std::optional<settings::ConfigRead> TForm1::readConfigFileOnDisk() const {
    const auto bytes = readRegularFile(configFilePath());
    if (!bytes)
        return std::nullopt;
    // The current snapshot goes in with the text. ReadConfigText's result, or nothing when the
    // file cannot be read, is what ReadConfigFile and KeepUnusableConfigFile judge.
    return settings::ReadConfigText(utf8(decodeAnsi(*bytes, state_.UiLanguage)),
                                    settingsSnapshot());
}

void TForm1::ReadConfigFile() {
    // With no file there is nothing to keep, so defaults are applied and saved at once.
    if (!QFileInfo::exists(configFilePath())) {
        configFileUnusable_ = false;
        applyNewFileDefaults();
        return;
    }
    // A file that cannot be read, or is not one of ours, changes nothing now.
    const std::optional<settings::ConfigRead> read = readConfigFileOnDisk();
    // Marked so that the first write moves the file aside instead of writing over it.
    configFileUnusable_ = !read;
    if (!read)
        return;
    // applyingSettings_ is true for the whole apply and restored afterwards. saveContext reports
    // it, so saves set off by the handlers of changed widgets are judged by the gates with it set.
    const QScopedValueRollback applying(applyingSettings_, true);
    applySettings(*read);
}

void TForm1::applySettings(const settings::ConfigRead& read) {
    const settings::SettingsSnapshot& v = read.Values;
    // present(n) tells whether line n of the file was there; each absent line leaves its value as
    // it was.
    auto has = [&read](int line) { return read.present(line); };

    if (has(1))
        state_.FirstInstancePort = qt(v.FirstInstancePort);
    if (has(2))
        state_.SecondInstancePort = qt(v.SecondInstancePort);
    // Set on every read, from the values and this copy's role, whatever lines were present.
    state_.CurrentPortName = qt(settings::CurrentPortNameAfterRead(v, settingsRole()));
    if (has(3))
        state_.CurrentBaudText = qt(v.CurrentBaudText);
    if (has(4))
        selectItem(ComComboBox1, v.ParityText);
    if (has(5))
        selectItem(ComComboBox2, v.StopBitsText);
    if (has(6))
        state_.AutoStartSecondInstance = v.AutoStartSecondInstance;
    if (has(7))
        state_.OpenPortAfterStart = v.OpenPortAfterStart;
    if (has(8)) {
        state_.CrcType = v.CrcType;
        ComboBox3->setCurrentIndex(terminal::comboIndexOfCrcTypeCode(v.CrcType));
    }
    if (has(9)) {
        setBox(CheckBoxM300, v.CheckBoxM300);
        // A checked box shows RichEdit2; otherwise RichEdit1 is shown.
        Panel1->setCurrentWidget(v.CheckBoxM300 ? static_cast<QWidget*>(RichEdit2) : RichEdit1);
    }
    if (has(10))
        Edit515->setText(qt(v.Edit515));
    if (has(11))
        setBox(CheckBoxM301, v.CheckBoxM301);
    if (has(12))
        setBox(CheckBoxM302, v.CheckBoxM302);
    if (has(13))
        state_.SavedFormLeft = v.SavedFormLeft;
    if (has(14))
        state_.SavedFormTop = v.SavedFormTop;
    if (has(15))
        state_.SavedFormHeight = v.SavedFormHeight;
    if (has(16))
        state_.SavedFormWidth = v.SavedFormWidth;
    // Placed after the four geometry lines on every read, from PlacementAfterRead for this copy's
    // role.
    placeWindow(settings::PlacementAfterRead(v, settingsRole()));
    if (has(17))
        state_.RowCount = v.RowCount;
    if (has(18))
        setBox(CheckBox_Strings_002, v.CheckBox_Strings_002);
    if (has(19))
        state_.ListCycleLimit = v.ListCycleLimit;
    if (has(20))
        state_.MainSendLimit = v.MainSendLimit;
    if (has(21))
        setBox(CheckBoxM003, v.CheckBoxM003);
    if (has(22))
        Edit_Strings_Timer->setText(qt(v.Edit_Strings_Timer));
    if (has(23))
        Edit_Main_Timer->setText(qt(v.Edit_Main_Timer));
    if (has(24))
        setBox(CheckBoxM002, v.CheckBoxM002);
    if (has(25))
        state_.MainStringAsc = qt(v.MainStringAsc);
    if (has(26))
        state_.MainStringHex = qt(v.MainStringHex);
    // A fresh snapshot holds the strings and CheckBoxM002 just applied. When MainEditText gives
    // nothing, Edit_Main keeps its text.
    if (auto shown = settings::MainEditText(settingsSnapshot()))
        Edit_Main->setText(qt(*shown));
    // RowTypes is taken on every read, without checking whether its line was present.
    state_.RowTypes = v.RowTypes;
}

void TForm1::applyNewFileDefaults() {
    // Defaults are built from the current snapshot and the baud rate given on the command line.
    const settings::SettingsSnapshot v =
        settings::NewFileDefaults(settingsSnapshot(), utf8(state_.CommandBaudRate));
    {
        const QScopedValueRollback applying(applyingSettings_, true);
        applyDefaults(v);
    }
    // Saved after the rollback has set applyingSettings_ back, so the save gates do not see an
    // apply in progress.
    SaveSettings(settings::SaveTrigger::ReadConfigFileMissing);
}

void TForm1::applyDefaults(const settings::SettingsSnapshot& v) {
    state_.MainStringHex = qt(v.MainStringHex);
    state_.MainStringAsc = qt(v.MainStringAsc);
    // CheckBoxM002 chooses whether Edit_Main shows the hex string or the text string.
    Edit_Main->setText(CheckBoxM002->isChecked() ? state_.MainStringHex : state_.MainStringAsc);
    state_.RowCount = v.RowCount;
    state_.CurrentPortName = comPort1_->port();
    state_.CurrentBaudText = qt(v.CurrentBaudText);
    state_.SecondInstancePort = qt(v.SecondInstancePort);
    // ConfigReady goes into saveContext, so the gates see the settings as ready from here on.
    state_.ConfigReady = 1;
    state_.SavedFormLeft = v.SavedFormLeft;
    state_.SavedFormTop = v.SavedFormTop;
    state_.SavedFormHeight = v.SavedFormHeight;
    state_.SavedFormWidth = v.SavedFormWidth;
    placeWindow(v.savedGeometry());
}

void TForm1::OnFormMove() {
    // OnFormMoveStep gives the next countdown value and whether this move saves.
    const auto step = settings::OnFormMoveStep(state_.MoveSaveCountdown);
    state_.MoveSaveCountdown = step.MoveSaveCountdown;
    if (step.Save)
        SaveSettings(settings::SaveTrigger::OnFormMove);
}

settings::SaveContext TForm1::saveContext() const {
    return {state_.CommandLineMode, state_.ConfigReady, state_.IsFirstInstance(),
            applyingSettings_};
}

void TForm1::SaveSettings(settings::SaveTrigger trigger) {
    if (!settings::CallerCallsWriter(trigger, saveContext()))
        return;
    // Moves and resizes go through the pacer; every other trigger writes at once.
    if (trigger == settings::SaveTrigger::OnFormMove ||
        trigger == settings::SaveTrigger::FormResize)
        PaceGeometrySave();
    else
        WriteConfigFile();
}

void TForm1::PaceGeometrySave() {
    // The timer and the shutdown hook are made on the first paced request only, so each exists
    // once.
    if (!geometrySaveTimer_) {
        geometrySaveTimer_ = new QTimer(this);
        geometrySaveTimer_->setSingleShot(true);
        connect(geometrySaveTimer_, &QTimer::timeout, this, [this] {
            // The timer writes only when the pacer says a save is due at the moment it fires.
            if (geometrySaves_.due(saveClock()))
                WriteConfigFile();
        });
        // The place and size a drag ended with are written even when the window closes first.
        registerShutdown([this] {
            if (geometrySaves_.due(saveClock()))
                WriteConfigFile();
        });
    }
    const auto now = saveClock();
    // request gives either a write now or a time to write at; with neither, nothing is scheduled.
    const settings::SavePacer::Step step = geometrySaves_.request(now);
    if (step.writeNow)
        WriteConfigFile();
    else if (step.writeAt)
        geometrySaveTimer_->start(
            std::max(std::chrono::milliseconds(0),
                     std::chrono::ceil<std::chrono::milliseconds>(*step.writeAt - now)));
}

} // namespace travik
