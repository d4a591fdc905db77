// The start-up sequence, run once when the main window is first shown.
#include "app/form1.h"
#include "core/app/housekeeping_state.h"
#include "core/app/sibling_start.h"
#include "core/app/startup_list_interval.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace travik {

// Steps of the start that belong to parts of the program not built yet (the bootloader-tool
// mode) are added here in their place by those parts.
void TForm1::FormShow() {
    LoadEmbeddedSettings();
    RegisterUsbNotification();
    ReadConfigFile();
    FormResize();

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

    if (width() > 1200)
        GroupBox4Click();
    else
        RichEdit3DblClick();

    CaptionCommandBaudMenu();

    Timer4->setInterval(app::ListIntervalAtStart(Edit_Strings_Timer->text().toStdString()));

    if (width() > 580)
        setPanel5Width(width() - 580);
    state_.ListPanelWidth = Panel5->width();
    if (state_.ListPanelWidth != 0) {
        CreateListRows(state_.RowCount);
        LoadStringTables();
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
}

} // namespace travik
