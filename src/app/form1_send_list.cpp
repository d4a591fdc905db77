// The send list's handlers of the main window: each forwards to the send list.
#include "app/form1.h"
#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"
#include "terminal/send_list.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

void TForm1::connectSendListHandlers() {
    sendList_ =
        std::make_unique<SendList>(SendListControls{.ScrollBox1 = ScrollBox1,
                                                    .Panel4 = Panel4,
                                                    .Label7 = Label7,
                                                    .Label100 = Label100,
                                                    .Timer4 = Timer4,
                                                    .ButtonM107 = ButtonM107,
                                                    .CheckBox_Strings_001 = CheckBox_Strings_001,
                                                    .CheckBox_Strings_002 = CheckBox_Strings_002,
                                                    .Edit_Strings_Timer = Edit_Strings_Timer},
                                   static_cast<SendListHost&>(*this));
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

QString TForm1::dataDirectory() const {
    return state_.DataDirectory;
}

bool TForm1::commandLineMode() const {
    return state_.CommandLineMode > 0;
}

int TForm1::rowCount() const {
    return state_.RowCount;
}

int TForm1::rowType(int row) const {
    return state_.RowTypes[std::size_t(row)];
}

void TForm1::setRowType(int row, int type) {
    state_.RowTypes[std::size_t(row)] = type;
}

int TForm1::listCycleLimit() const {
    return state_.ListCycleLimit;
}

int TForm1::listPanelWidth() const {
    return state_.ListPanelWidth;
}

bool TForm1::configReady() const {
    return state_.ConfigReady != 0;
}

void TForm1::setConfigReady() {
    state_.ConfigReady = 1;
}

void TForm1::sendRow(QLineEdit* edit, bool hex, bool crlf) {
    SendString(edit, hex, crlf);
}

ListSendResult TForm1::sendListEntry(const terminal::SendQueueEntry& entry, bool crlf) {
    return sendPipeline_->sendListEntry(entry,
                                        {.appendCrc = CheckBoxM301->isChecked(),
                                         .crcKind = state_.CrcType.kind(),
                                         .appendCrLf = crlf},
                                        state_.CrcType, state_.UiLanguage);
}

void TForm1::reportFileWrite(const QString& path, const Expected<qint64, QString>& written) {
    ReportFileWrite(path, written);
}

QWidget* TForm1::noteDialogParent() {
    return this;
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
