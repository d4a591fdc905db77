// The cyclic send of the send list: one queued text per tick of the cycle timer.
#include "core/terminal/list_interval.h"
#include "core/terminal/send_list_texts.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_list.h"
#include "terminal/send_pipeline.h"
#include "terminal/x_check_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace terminal::texts;

// The queue holds the rows as they are now: each row's text in the interface language's code page,
// with its type. A later edit reaches the cycle only when the queue is built again.
void SendList::buildSendQueue() {
    const int lang = host_.uiLanguage();
    std::vector<terminal::ListRowView> rows;
    // A row not built yet has no edit or type box and would be skipped below, so all rows are
    // built first.
    buildAllRows();
    for (int row = 0; row < terminal::ClampRowCount(rowCount_); ++row)
        if (rowEdits_[row] && rowTypeBoxes_[row])
            rows.push_back({encodeAnsi(rowEdits_[row]->text(), lang).toStdString(),
                            rowTypeBoxes_[row]->GetRowValue()});
    SendQueue.load(terminal::BuildSendQueue(rows));
}

void SendList::startCycle() {
    // With the port still closed, neither the timer nor the queue starts and the button keeps its
    // start caption.
    if (!session_.isOpen())
        return;
    c_.cycleTimer->start();
    c_.cycleButton->setText(qtText(kListStopCaption.in(host_.uiLanguage())));
    SendQueue.start(cycleLimit_);
}

void SendList::startOrStopCycle() {
    const int lang = host_.uiLanguage();
    reception_.clearViewsWhenNothingReceived();
    // Only a start opens the chosen port; startCycle then starts nothing if that failed.
    if (!SendQueue.running())
        session_.openChosen();
    if (SendQueue.running()) {
        c_.cycleTimer->stop();
        c_.cycleButton->setText(qtText(kListStartCaption.in(lang)));
        SendQueue.stop();
        return;
    }
    if (c_.runBox->isChecked()) {
        buildSendQueue();
        if (SendQueue.size() == 0) {
            host_.ask(qtText(kNothingToSend), QMessageBox::Ok);
            return;
        }
        startCycle();
        return;
    }
    // With the run box unchecked the user is asked first; a yes checks the box, so the cycle does
    // not start paused.
    if (host_.ask(qtText(kPauseNotChecked.in(lang)), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    buildSendQueue();
    if (SendQueue.size() == 0) {
        host_.ask(qtText(kNothingToSendAfterQuestion.in(lang)), QMessageBox::Ok);
        return;
    }
    c_.runBox->setChecked(true);
    startCycle();
}

void SendList::pauseOrResumeCycle() {
    const bool enabled = c_.runBox->isChecked();
    // Unchecking only stops the timer and leaves the queue as it is, so checking again goes on
    // from there; a stopped queue is never started from here.
    if (c_.cycleTimer->isActive() && !enabled)
        c_.cycleTimer->stop();
    if (SendQueue.running() && enabled)
        c_.cycleTimer->start();
}

bool SendList::autoWrap() const {
    return c_.autoWrapBox->isChecked();
}

void SendList::setAutoWrap(bool wrap) {
    c_.autoWrapBox->setChecked(wrap);
}

bool SendList::appendsCrLf() const {
    return c_.crlfBox->isChecked();
}

void SendList::setAppendsCrLf(bool crlf) {
    c_.crlfBox->setChecked(crlf);
}

void SendList::crlfToggled() {
    settings_.save(settings::SaveTrigger::ListCrLfToggled);
}

void SendList::applyInterval() {
    c_.cycleTimer->setInterval(terminal::ListIntervalOfText(c_.intervalEdit->text().toStdString()));
}

void SendList::intervalEdited() {
    applyInterval();
    settings_.save(settings::SaveTrigger::ListIntervalEdited);
}

QString SendList::intervalText() const {
    return c_.intervalEdit->text();
}

void SendList::setIntervalText(const QString& text) {
    c_.intervalEdit->setText(text);
}

void SendList::sendNext() {
    const terminal::SendQueueEntry* entry = SendQueue.takeNext();
    if (!entry)
        return;
    const auto sent = pipeline_.sendListEntry(*entry, c_.crlfBox->isChecked(), host_.uiLanguage());
    // On a closed port afterTick is not called and the cycle keeps running, so each later tick
    // tells again that the port is not open.
    if (sent == ListSendResult::PortClosed)
        return;
    if (sent == ListSendResult::PortLost)
        startOrStopCycle();
    // Whenever afterTick reports an end, the cycles done are shown; a reached limit first stops
    // the cycle.
    if (const auto end = SendQueue.afterTick(cycleLimit_)) {
        if (end->limitReached)
            startOrStopCycle();
        host_.showStatus(StatusPanel::Info,
                         qtText(terminal::listCycleText(end->cyclesDone, host_.uiLanguage())));
    }
}

void SendList::stopOnLostLine() {
    // Only a running cycle is stopped; on a stopped one, startOrStopCycle could open a port and
    // start a cycle.
    if (SendQueue.running())
        startOrStopCycle();
}

} // namespace travik
