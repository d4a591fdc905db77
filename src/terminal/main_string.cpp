// The main string: single send, timed send, its two stored forms and typed characters.
#include "terminal/main_string.h"

#include "core/terminal/hex_text.h"
#include "core/terminal/main_string_limit.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "core/terminal/timed_send_period.h"
#include "platform/code_page.h"
#include "platform/precise_timer.h"
#include "platform/qt_text.h"
#include "terminal/code_page_entry.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

namespace travik {

using namespace terminal::texts;

// Only the controls struct is copied. The host, settings, session, pipeline and reception are held
// by reference, so they must outlive this object.
MainString::MainString(const MainStringControls& controls, TerminalHost& host,
                       settings::SettingsSaver& settings, PortSession& session,
                       SendPipeline& pipeline, Reception& reception)
    : c_(controls), host_(host), settings_(settings), session_(session), pipeline_(pipeline),
      reception_(reception) {
    // Never cut: the edit takes as much as one frame carries, and input beyond it is refused
    // aloud, as is a character the code page cannot hold.
    c_.text->setMaxLength(std::numeric_limits<int>::max());
    // The entry is given two callbacks: holds measures each candidate text against one frame, and
    // refused shows a modal message with a single Ok button in the UI language.
    new CodePageEntry(c_.text, host_,
                      {.holds = [this](const QString& text) { return fitsOneFrame(text); },
                       .refused =
                           [this] {
                               host_.ask(qtText(kMainStringTooLong.in(host_.uiLanguage())),
                                         QMessageBox::Ok);
                           }});
    // A lost line ends the timed send, which would only find it closed.
    session_.whenClosedAsLost([this] { stopTimedSend(); });
}

bool MainString::fitsOneFrame(const QString& text) const {
    // The view spans the QString's UTF-16 code units without copying them, so its length is
    // text.size() code units, not characters.
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    // The byte count depends on the HEX box and on whether the UI language is Chinese, so the same
    // text can fit under one setting and be refused under another.
    return terminal::MainStringBytes(units, c_.hexBox->isChecked(),
                                     host_.uiLanguage() == kChineseLanguage) <=
           terminal::kMainStringMaxBytes;
}

void MainString::sendText(const QString& text, bool hex, bool crlf) {
    // The break header is read from its box at each send, so toggling it affects the next frame,
    // including a running timed send.
    pipeline_.sendString(
        text, {.hex = hex, .appendCrLf = crlf, .breakHeader = c_.breakHeaderBox->isChecked()},
        host_.uiLanguage());
}

void MainString::send() {
    // The port is opened before the send is handed to the pipeline. The text and boxes are read at
    // the moment of the click.
    session_.openChosen();
    sendText(c_.text->text(), c_.hexBox->isChecked(), c_.crlfBox->isChecked());
}

// Runs when the timed send box changes. On checking, the steps go in this order: views cleared,
// port opened, counter reset, timer started, period edit locked, send clock started, CRC panel
// cleared.
void MainString::startOrStopTimedSend() {
    if (c_.timedSendBox->isChecked()) {
        // A period the timer cannot run starts nothing, not even the port it would send on.
        const auto period = terminal::TimedSendPeriodOfText(utf8Text(c_.period->text().trimmed()));
        if (!period) {
            // Blocking the box's signals keeps the uncheck from re-entering this method and
            // showing an elapsed time for a send that never started.
            const QSignalBlocker quiet(c_.timedSendBox);
            c_.timedSendBox->setChecked(false);
            host_.ask(qtText(kBadTimerPeriod.in(host_.uiLanguage())), QMessageBox::Ok);
            return;
        }
        reception_.clearViewsWhenNothingReceived();
        session_.openChosen();
        // With a limit of 0 the counter stays 0 and sendTick never counts, so the send runs until
        // stopped.
        sendsLeft_ = sendLimit_;
        c_.timer->start(std::chrono::milliseconds(*period), c_.tickTarget, c_.tickEvent);
        // The period edit stays disabled while the timer runs, so the running period and the shown
        // one cannot differ.
        c_.period->setEnabled(false);
        pipeline_.startSendTime();
        host_.showStatus(StatusPanel::Crc, QString());
        return;
    }
    host_.showStatus(StatusPanel::Crc, qtText(terminal::sendElapsedText(pipeline_.sendElapsed())));
    // The elapsed time is shown on every uncheck. The timer is stopped and the period edit
    // re-enabled only when the timer is running.
    if (c_.timer->isRunning()) {
        c_.timer->stop();
        c_.period->setEnabled(true);
    }
}

// Each tick sends either one break pulse or the main string, read from the edit and boxes at that
// moment. Example with a limit of 3: the counter goes 3 to 2, 1, 0, and the count panel shows 1,
// 2, 3. On the third tick the box is unchecked before the count is shown.
void MainString::sendTick() {
    const int lang = host_.uiLanguage();
    if (c_.breakBox->isChecked())
        pipeline_.sendBreakPulse(lang);
    else
        sendText(c_.text->text(), c_.hexBox->isChecked(), c_.crlfBox->isChecked());
    // A closed port, an unchecked box or an unlimited send leaves the counter and the count panel
    // untouched.
    if (!session_.isOpen() || !c_.timedSendBox->isChecked() || sendLimit_ == 0)
        return;
    if (sendsLeft_ > 0)
        --sendsLeft_;
    // Unchecking stops the timer and shows the elapsed time.
    if (sendsLeft_ == 0)
        c_.timedSendBox->setChecked(false);
    host_.showStatus(StatusPanel::Count,
                     qtText(terminal::cycleSendText(sendLimit_ - sendsLeft_, lang)));
}

// Stopping goes through the box, so the stop runs the same path as the user's uncheck, elapsed
// time included.
void MainString::stopTimedSend() {
    if (c_.timedSendBox->isChecked())
        c_.timedSendBox->setChecked(false);
}

QString MainString::periodText() const {
    return c_.period->text();
}

void MainString::setPeriodText(const QString& text) {
    c_.period->setText(text);
}

// Only the form the HEX box picks is updated; the other stored form keeps its last value. In HEX
// mode the text goes to bytes in the UI language's code page, is normalized there and is decoded
// back, so the stored HEX form is the normalized one rather than the one as typed.
void MainString::storeText() {
    const int lang = host_.uiLanguage();
    if (c_.hexBox->isChecked()) {
        const QByteArray text = encodeAnsi(c_.text->text(), lang);
        const std::string normal =
            terminal::NormalizeHexText(std::string_view(text.constData(), text.size()));
        hexForm_ = decodeAnsi(QByteArray::fromStdString(normal), lang);
    } else {
        textForm_ = c_.text->text();
    }
    settings_.save(settings::SaveTrigger::MainStringEdited);
}

void MainString::showText(const QString& text) {
    c_.text->setText(text);
}

// The edit shows the stored form matching the box's new state, so switching back and forth
// restores each form as it was last stored.
void MainString::showPickedForm() {
    c_.text->setText(c_.hexBox->isChecked() ? hexForm_ : textForm_);
    settings_.save(settings::SaveTrigger::MainHexToggled);
}

bool MainString::hexPicked() const {
    return c_.hexBox->isChecked();
}

void MainString::pickHex(bool hex) {
    c_.hexBox->setChecked(hex);
}

void MainString::crlfToggled() {
    settings_.save(settings::SaveTrigger::MainCrLfToggled);
}

bool MainString::appendsCrLf() const {
    return c_.crlfBox->isChecked();
}

void MainString::setAppendsCrLf(bool crlf) {
    c_.crlfBox->setChecked(crlf);
}

// Unlike send, this opens no port; the key goes straight to the pipeline with the UI language.
void MainString::sendTypedCharacter(const QString& key) {
    pipeline_.sendTypedCharacter(key, host_.uiLanguage());
}

} // namespace travik
