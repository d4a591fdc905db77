// The cyclic send of the send list: one queued text per tick of Timer4.
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "app/x_check_box.h"
#include "core/app/startup_list_interval.h"
#include "core/terminal/send_list_texts.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "terminal/receive_view.h"
#include "terminal/send_list.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

void SendList::BuildSendQueue() {
    const MainState& s = form_.state();
    std::vector<terminal::ListRowView> rows;
    for (int row = 0; row < terminal::ClampRowCount(s.RowCount); ++row)
        if (RowEdits[row] && RowTypeBoxes[row])
            rows.push_back({encodeAnsi(RowEdits[row]->text(), s.UiLanguage).toStdString(),
                            RowTypeBoxes[row]->GetRowValue()});
    SendQueue.load(terminal::BuildSendQueue(rows));
}

void SendList::startCycle() {
    const MainState& s = form_.state();
    if (!form_.portSession().isOpen())
        return;
    form_.Timer4->start();
    form_.ButtonM107->setText(qtText(kListStopCaption.in(s.UiLanguage)));
    SendQueue.start(s.ListCycleLimit);
}

void SendList::ButtonM107Click() {
    const MainState& s = form_.state();
    const int lang = s.UiLanguage;
    if (s.RxBuffer.length() == 0) {
        form_.RichEdit1->clear();
        form_.RichEdit2->clear();
    }
    if (!SendQueue.running() && !form_.portSession().isOpen())
        form_.ButtonM200Click();
    if (SendQueue.running()) {
        form_.Timer4->stop();
        form_.ButtonM107->setText(qtText(kListStartCaption.in(lang)));
        SendQueue.stop();
        return;
    }
    if (form_.CheckBox_Strings_001->isChecked()) {
        BuildSendQueue();
        if (SendQueue.size() == 0) {
            form_.messageBox(qtText(kNothingToSend), QMessageBox::Ok, form_.boxAtQuarter());
            return;
        }
        startCycle();
        return;
    }
    if (form_.messageBox(qtText(kPauseNotChecked.in(lang)), QMessageBox::Yes | QMessageBox::No,
                         form_.boxAtQuarter()) != QMessageBox::Yes)
        return;
    BuildSendQueue();
    if (SendQueue.size() == 0) {
        form_.messageBox(qtText(kNothingToSendAfterQuestion.in(lang)), QMessageBox::Ok,
                         form_.boxAtQuarter());
        return;
    }
    form_.CheckBox_Strings_001->setChecked(true);
    startCycle();
}

void SendList::CheckBox_Strings_001Click() {
    const bool enabled = form_.CheckBox_Strings_001->isChecked();
    if (form_.Timer4->isActive() && !enabled)
        form_.Timer4->stop();
    if (SendQueue.running() && enabled)
        form_.Timer4->start();
}

void SendList::CheckBox_Strings_002Click() {
    form_.SaveSettings(settings::SaveTrigger::CheckBox_Strings_002Click);
}

void SendList::Edit_Strings_TimerChange() {
    form_.Timer4->setInterval(
        app::ListIntervalAtStart(form_.Edit_Strings_Timer->text().toStdString()));
    form_.SaveSettings(settings::SaveTrigger::Edit_Strings_TimerChange);
}

void SendList::Timer4Timer() {
    MainState& s = form_.state();
    const int lang = s.UiLanguage;
    StatusBar* status = form_.StatusBar1;
    const terminal::SendQueueEntry* entry = SendQueue.takeNext();
    if (!entry)
        return;
    const auto sent =
        form_.sendPipeline().sendListEntry(*entry,
                                           {.appendCrc = form_.CheckBoxM301->isChecked(),
                                            .crcTypeCode = s.CrcType,
                                            .appendCrLf = form_.CheckBox_Strings_002->isChecked()},
                                           lang);
    if (sent == ListSendResult::PortClosed)
        return;
    if (sent == ListSendResult::PortLost)
        ButtonM107Click();
    if (const auto end = SendQueue.afterTick(s.ListCycleLimit)) {
        if (end->limitReached)
            ButtonM107Click();
        status->setPanelText(StatusPanelInfo,
                             qtText(terminal::listCycleText(end->cyclesDone, lang)));
    }
}

void SendList::PortLost() {
    if (SendQueue.running())
        ButtonM107Click();
}

} // namespace travik
