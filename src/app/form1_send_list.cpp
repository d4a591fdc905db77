// The send list's handlers of the main window: each forwards to the send list.
#include "app/form1.h"
#include "app/qt_text.h"
#include "core/terminal/send_list_texts.h"
#include "terminal/send_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

void TForm1::connectSendListHandlers() {
    sendList_ = std::make_unique<SendList>(*this);
    CheckBox_Strings_001->setChecked(true);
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
    connect(CheckBoxM302, &QCheckBox::toggled, this, &TForm1::CheckBox_Strings_001Click);
    connect(CheckBox_Strings_002, &QCheckBox::toggled, this, &TForm1::CheckBox_Strings_002Click);
    connect(Edit_Strings_Timer, &QLineEdit::textChanged, this, &TForm1::Edit_Strings_TimerChange);
    connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
}

void TForm1::CreateListRows(int rowCount) {
    sendList_->CreateListRows(rowCount);
}

void TForm1::DestroyListRows(int rowCount) {
    sendList_->DestroyListRows(rowCount);
}

void TForm1::LoadStringTables() {
    sendList_->LoadStringTables();
}

void TForm1::SaveStringTable(bool hex) {
    sendList_->SaveStringTable(hex);
}

void TForm1::ButtonM110Click() {
    sendList_->ButtonM110Click();
}

void TForm1::Label7DblClick() {
    sendList_->Label7DblClick();
}

void TForm1::ButtonM107Click() {
    sendList_->ButtonM107Click();
}

void TForm1::CheckBox_Strings_001Click() {
    sendList_->CheckBox_Strings_001Click();
}

void TForm1::CheckBox_Strings_002Click() {
    sendList_->CheckBox_Strings_002Click();
}

void TForm1::Edit_Strings_TimerChange() {
    sendList_->Edit_Strings_TimerChange();
}

void TForm1::Timer4Timer() {
    sendList_->Timer4Timer();
}

} // namespace travik
