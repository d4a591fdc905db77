#include "app/startup_sequence.h"

#include "app/about_area.h"
#include "app/device_area.h"
#include "app/form1.h"
#include "app/status_bar.h"
#include "app/window_layout.h"
#include "core/app/housekeeping_state.h"
#include "core/app/sibling_start.h"
#include "settings/leftover_saves.h"
#include "settings/settings_file.h"
#include "terminal/port_panel.h"
#include "terminal/send_list.h"

#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

namespace travik {

void StartupSequence::run() {
    // Each data file that cannot be used is named; one named later does not hide another.
    form_.StatusBar1->holdTextsTogether(StatusPanelState);
    const auto release = qScopeGuard([this] { form_.StatusBar1->releaseTexts(); });
    MainState& state = form_.state();
    SettingsFile& settingsFile = form_.settingsFile();
    SendList& sendList = form_.sendList();
    form_.LoadEmbeddedSettings();
    form_.RegisterUsbNotification();
    // Before this start saves anything.
    removeLeftoverSaves(state.DataDirectory);
    settingsFile.read();
    layout_.resized();

    form_.portPanel().fillPortAndBaudLists();

    if (form_.width() > 1200)
        devices_.narrowDeviceText();
    else
        devices_.widenDeviceText();

    form_.CaptionCommandBaudMenu();

    sendList.applyInterval();

    if (form_.width() > 580)
        layout_.setListPanelWidth(form_.width() - 580);
    state.ListPanelWidth = form_.Panel5->width();
    if (state.ListPanelWidth != 0) {
        sendList.createRowsShownFirst(sendList.rowCount());
        sendList.loadTables();
        sendList.placeStringHeader();
    }

    form_.StartUpdateNotice();

    const auto first =
        app::FirstInstanceAtShow(state.IsFirstInstance(), state.InstanceIndex,
                                 settingsFile.autoStartSecondInstance(), state.CommandLineMode);
    state.InstanceIndex = first.InstanceIndex;
    if (first.StartSecondInstance)
        form_.StartSiblingCopy();

    state.Housekeeping.StartupCountdown = app::kStartupCountdownStart;
    about_.toggleAboutText();

    // Once the window has been drawn: the mode may open message boxes, which would otherwise
    // stand before an empty screen.
    if (state.CommandLineMode >= 2)
        QTimer::singleShot(0, &form_, &TForm1::RunBootloaderToolMode);
}

} // namespace travik
