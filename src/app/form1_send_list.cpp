// The send list's handlers of the main window: each forwards to the send list.
#include "app/form1.h"
#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"
#include "settings/settings_file.h"
#include "terminal/send_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

void TForm1::connectSendListHandlers() {
    // This dereferences settingsFile_, portSession_, sendPipeline_, mainString_ and reception_, so
    // connectTerminalHandlers must have made them first. Until this runs, sendList_ is empty, yet
    // the lost-line callback registered there calls into it.
    sendList_ = std::make_unique<SendList>(
        SendListControls{.rowArea = ScrollBox1,
                         .header = Panel4,
                         .typeHeader = Label7,
                         .stringHeader = Label100,
                         .cycleTimer = Timer4,
                         .cycleButton = ButtonM107,
                         .runBox = CheckBox_Strings_001,
                         .crlfBox = CheckBox_Strings_002,
                         .intervalEdit = Edit_Strings_Timer,
                         .autoWrapBox = CheckBoxM302},
        static_cast<SendListHost&>(*this), *settingsFile_, *portSession_, *sendPipeline_,
        *mainString_, *reception_, SendListFiles{state_.DataDirectory, state_.CommandLineMode > 0});
    // The box is checked before its toggled signal is connected below, so pauseOrResumeCycle does
    // not run for this initial state.
    CheckBox_Strings_001->setChecked(true);
    // PreciseTimer asks Qt for millisecond accuracy on the send cycle, rather than the default
    // coarse timing, which may stray a few percent from the interval.
    Timer4->setTimerType(Qt::PreciseTimer);

    Label7->setToolTip(qtText(kTypeHeaderHint));
    Label100->setToolTip(qtText(kStringHeaderHint));
    Label200->setToolTip(qtText(kSendHeaderHint));
    ButtonM107->setToolTip(qtText(kListStartHint));
    Edit_Strings_Timer->setToolTip(qtText(kListIntervalHint));
    CheckBox_Strings_002->setToolTip(qtText(kListCrLfHint));
    CheckBox_Strings_001->setToolTip(qtText(kListPauseHint));

    connect(ButtonM110, &QPushButton::clicked, this, &TForm1::ButtonM110Click);
    connect(ButtonM107, &QPushButton::clicked, this, &TForm1::ButtonM107Click);
    connect(CheckBox_Strings_001, &QCheckBox::toggled, this, &TForm1::CheckBox_Strings_001Click);
    // The disabled auto-wrap box shares the run box's handler, so checking it from code also runs
    // pauseOrResumeCycle.
    connect(CheckBoxM302, &QCheckBox::toggled, this, &TForm1::CheckBox_Strings_001Click);
    connect(CheckBox_Strings_002, &QCheckBox::toggled, this, &TForm1::CheckBox_Strings_002Click);
    connect(Edit_Strings_Timer, &QLineEdit::textChanged, this, &TForm1::Edit_Strings_TimerChange);
    connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
}

// These host calls read and set the window's shared state_, so the send list and the rest of the
// window see the same flags and widths.
bool TForm1::configReady() const {
    return state_.ConfigReady;
}

void TForm1::setConfigReady() {
    state_.ConfigReady = true;
}

int TForm1::listPanelWidth() const {
    return state_.ListPanelWidth;
}

QWidget* TForm1::noteDialogParent() {
    return this;
}

void TForm1::ButtonM110Click() {
    sendList_->rebuildRows();
}

void TForm1::Label7DblClick() {
    sendList_->stepAllRowTypes();
}

void TForm1::ButtonM107Click() {
    sendList_->startOrStopCycle();
}

void TForm1::CheckBox_Strings_001Click() {
    sendList_->pauseOrResumeCycle();
}

void TForm1::CheckBox_Strings_002Click() {
    sendList_->crlfToggled();
}

void TForm1::Edit_Strings_TimerChange() {
    sendList_->intervalEdited();
}

void TForm1::Timer4Timer() {
    sendList_->sendNext();
}

} // namespace travik
