// The cyclic send of the send list: one queued text per tick of Timer4.
#include "core/app/startup_list_interval.h"
#include "core/terminal/send_list_texts.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "terminal/send_list.h"
#include "terminal/x_check_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

void SendList::BuildSendQueue() {
    const int lang = host_.uiLanguage();
    std::vector<terminal::ListRowView> rows;
    for (int row = 0; row < terminal::ClampRowCount(host_.rowCount()); ++row)
        if (RowEdits[row] && RowTypeBoxes[row])
            rows.push_back({encodeAnsi(RowEdits[row]->text(), lang).toStdString(),
                            RowTypeBoxes[row]->GetRowValue()});
    SendQueue.load(terminal::BuildSendQueue(rows));
}

void SendList::startCycle() {
    if (!host_.portOpen())
        return;
    c_.Timer4->start();
    c_.ButtonM107->setText(qtText(kListStopCaption.in(host_.uiLanguage())));
    SendQueue.start(host_.listCycleLimit());
}

void SendList::ButtonM107Click() {
    const int lang = host_.uiLanguage();
    host_.clearViewsWhenNothingReceived();
    if (!SendQueue.running() && !host_.portOpen())
        host_.openPort();
    if (SendQueue.running()) {
        c_.Timer4->stop();
        c_.ButtonM107->setText(qtText(kListStartCaption.in(lang)));
        SendQueue.stop();
        return;
    }
    if (c_.CheckBox_Strings_001->isChecked()) {
        BuildSendQueue();
        if (SendQueue.size() == 0) {
            host_.ask(qtText(kNothingToSend), QMessageBox::Ok);
            return;
        }
        startCycle();
        return;
    }
    if (host_.ask(qtText(kPauseNotChecked.in(lang)), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    BuildSendQueue();
    if (SendQueue.size() == 0) {
        host_.ask(qtText(kNothingToSendAfterQuestion.in(lang)), QMessageBox::Ok);
        return;
    }
    c_.CheckBox_Strings_001->setChecked(true);
    startCycle();
}

void SendList::CheckBox_Strings_001Click() {
    const bool enabled = c_.CheckBox_Strings_001->isChecked();
    if (c_.Timer4->isActive() && !enabled)
        c_.Timer4->stop();
    if (SendQueue.running() && enabled)
        c_.Timer4->start();
}

void SendList::CheckBox_Strings_002Click() {
    host_.saveSettings(settings::SaveTrigger::CheckBox_Strings_002Click);
}

void SendList::Edit_Strings_TimerChange() {
    c_.Timer4->setInterval(app::ListIntervalAtStart(c_.Edit_Strings_Timer->text().toStdString()));
    host_.saveSettings(settings::SaveTrigger::Edit_Strings_TimerChange);
}

void SendList::Timer4Timer() {
    const terminal::SendQueueEntry* entry = SendQueue.takeNext();
    if (!entry)
        return;
    const auto sent = host_.sendListEntry(*entry, c_.CheckBox_Strings_002->isChecked());
    if (sent == ListSendResult::PortClosed)
        return;
    if (sent == ListSendResult::PortLost)
        ButtonM107Click();
    if (const auto end = SendQueue.afterTick(host_.listCycleLimit())) {
        if (end->limitReached)
            ButtonM107Click();
        host_.showStatus(TerminalPanel::Info,
                         qtText(terminal::listCycleText(end->cyclesDone, host_.uiLanguage())));
    }
}

void SendList::PortLost() {
    if (SendQueue.running())
        ButtonM107Click();
}

} // namespace travik
