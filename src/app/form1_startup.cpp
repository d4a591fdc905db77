// The start-up sequence, run once when the main window is first shown.
#include "app/form1.h"
#include "app/window_layout.h"
#include "core/app/housekeeping_state.h"
#include "core/app/sibling_start.h"
#include "core/app/startup_list_interval.h"
#include "terminal/send_list.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace travik {

void TForm1::FormShow() {
    LoadEmbeddedSettings();
    RegisterUsbNotification();
    ReadConfigFile();
    FormResize();

    FillPortAndBaudLists();

    if (width() > 1200)
        GroupBox4Click();
    else
        RichEdit3DblClick();

    CaptionCommandBaudMenu();

    Timer4->setInterval(app::ListIntervalAtStart(Edit_Strings_Timer->text().toStdString()));

    if (width() > 580)
        layout_->setListPanelWidth(width() - 580);
    state_.ListPanelWidth = Panel5->width();
    if (state_.ListPanelWidth != 0) {
        CreateListRows(state_.RowCount);
        LoadStringTables();
        sendList_->PlaceStringHeader();
    }

    StartUpdateNotice();

    const auto first =
        app::FirstInstanceAtShow(state_.IsFirstInstance(), state_.InstanceIndex,
                                 state_.AutoStartSecondInstance, state_.CommandLineMode);
    state_.InstanceIndex = first.InstanceIndex;
    if (first.StartSecondInstance)
        StartSiblingCopy();

    state_.Housekeeping.StartupCountdown = app::kStartupCountdownStart;
    ButtonM101Click();

    // Once the window has been drawn: the mode may open message boxes, which would otherwise
    // stand before an empty screen.
    if (state_.CommandLineMode >= 2)
        QTimer::singleShot(0, this, &TForm1::RunBootloaderToolMode);
}

} // namespace travik
