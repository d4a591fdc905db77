#include "app/startup_sequence.h"

#include "app/form1.h"
#include "app/window_layout.h"
#include "core/app/housekeeping_state.h"
#include "core/app/sibling_start.h"
#include "core/terminal/list_interval.h"
#include "settings/leftover_saves.h"
#include "terminal/send_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace travik {

void StartupSequence::run() {
    MainState& state = form_.state();
    form_.LoadEmbeddedSettings();
    form_.RegisterUsbNotification();
    // Before this start saves anything.
    removeLeftoverSaves(state.DataDirectory);
    form_.ReadConfigFile();
    form_.FormResize();

    form_.FillPortAndBaudLists();

    if (form_.width() > 1200)
        form_.GroupBox4Click();
    else
        form_.RichEdit3DblClick();

    form_.CaptionCommandBaudMenu();

    form_.Timer4->setInterval(
        terminal::ListIntervalOfText(form_.Edit_Strings_Timer->text().toStdString()));

    if (form_.width() > 580)
        layout_.setListPanelWidth(form_.width() - 580);
    state.ListPanelWidth = form_.Panel5->width();
    if (state.ListPanelWidth != 0) {
        form_.CreateListRows(form_.sendList().rowCount());
        form_.LoadStringTables();
        form_.sendList().placeStringHeader();
    }

    form_.StartUpdateNotice();

    const auto first =
        app::FirstInstanceAtShow(state.IsFirstInstance(), state.InstanceIndex,
                                 state.AutoStartSecondInstance, state.CommandLineMode);
    state.InstanceIndex = first.InstanceIndex;
    if (first.StartSecondInstance)
        form_.StartSiblingCopy();

    state.Housekeeping.StartupCountdown = app::kStartupCountdownStart;
    form_.ButtonM101Click();

    // Once the window has been drawn: the mode may open message boxes, which would otherwise
    // stand before an empty screen.
    if (state.CommandLineMode >= 2)
        QTimer::singleShot(0, &form_, &TForm1::RunBootloaderToolMode);
}

} // namespace travik
