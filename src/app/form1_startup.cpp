// The start-up sequence, run once when the main window is first shown.
#include "app/form1.h"
#include "core/app/housekeeping_state.h"
#include "core/app/sibling_start.h"
#include "core/app/startup_list_interval.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>

namespace travik {

// Steps of the start that belong to parts of the program not built yet (the command baud rate
// record, the update notice, the bootloader-tool mode) are added here in their place by those
// parts.
void TForm1::FormShow() {
    RegisterUsbNotification();
    ReadConfigFile();
    FormResize();

    FillPortAndBaudLists();

    if (width() > 1200)
        GroupBox4Click();
    else
        RichEdit3DblClick();

    Timer4->setInterval(app::ListIntervalAtStart(Edit_Strings_Timer->text().toStdString()));

    if (width() > 580) {
        const int total = Splitter1->sizes().value(0) + Splitter1->sizes().value(1);
        const int panel = width() - 580;
        Splitter1->setSizes({total - panel, panel});
    }
    state_.ListPanelWidth = Splitter1->sizes().value(1);
    if (state_.ListPanelWidth != 0) {
        CreateListRows(state_.RowCount);
        LoadStringTables();
    }

    const auto first =
        app::FirstInstanceAtShow(state_.IsFirstInstance(), state_.InstanceIndex,
                                 state_.AutoStartSecondInstance, state_.CommandLineMode);
    state_.InstanceIndex = first.InstanceIndex;
    if (first.StartSecondInstance)
        StartSiblingCopy();

    state_.Housekeeping.StartupCountdown = app::kStartupCountdownStart;
    ButtonM101->click();
}

} // namespace travik
