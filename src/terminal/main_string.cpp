// The main string: single send, timed send, its two stored forms and typed characters.
#include "terminal/main_string.h"

#include "core/terminal/crc_kind.h"
#include "core/terminal/hex_text.h"
#include "core/terminal/main_string_limit.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "platform/code_page.h"
#include "platform/millisecond_clock.h"
#include "platform/precise_timer.h"
#include "platform/qt_text.h"
#include "terminal/code_page_entry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <limits>

namespace travik {

using namespace terminal::texts;

MainString::MainString(const MainStringControls& controls, MainStringState state,
                       TerminalHost& host, SendPipeline& pipeline)
    : c_(controls), s_(state), host_(host), pipeline_(pipeline) {
    // Never cut: the edit takes as much as one frame carries, and input beyond it is refused
    // aloud, as is a character the code page cannot hold.
    c_.Edit_Main->setMaxLength(std::numeric_limits<int>::max());
    new CodePageEntry(c_.Edit_Main, host_,
                      {.holds = [this](const QString& text) { return fitsOneFrame(text); },
                       .refused =
                           [this] {
                               host_.ask(qtText(kMainStringTooLong.in(host_.uiLanguage())),
                                         QMessageBox::Ok);
                           }});
}

bool MainString::fitsOneFrame(const QString& text) const {
    const std::u16string_view units(QStringView(text).utf16(), std::size_t(text.size()));
    return terminal::MainStringBytes(units, c_.CheckBoxM002->isChecked(),
                                     host_.uiLanguage() == kChineseLanguage) <=
           terminal::kMainStringMaxBytes;
}

void MainString::ShowLastCrc() {
    pipeline_.showLastCrc(c_.CheckBoxM301->isChecked(), s_.CrcType);
}

void MainString::ComboBox3Change() {
    s_.CrcType = terminal::CrcChoice(terminal::crcKindOfItem(c_.ComboBox3->currentIndex()));
    host_.saveSettings(settings::SaveTrigger::ComboBox3Change);
}

void MainString::CheckBoxM301Click() {
    host_.saveSettings(settings::SaveTrigger::CheckBoxM301Click);
}

void MainString::SendString(QLineEdit* edit, bool hex, bool crlf) {
    pipeline_.sendString(edit->text(),
                         {.hex = hex,
                          .appendCrc = c_.CheckBoxM301->isChecked(),
                          .crcKind = s_.CrcType.kind(),
                          .appendCrLf = crlf,
                          .breakHeader = c_.CheckBox1->isChecked()},
                         s_.CrcType, host_.uiLanguage());
}

void MainString::ButtonM201Click() {
    if (!host_.portOpen())
        host_.openPort();
    SendString(c_.Edit_Main, c_.CheckBoxM002->isChecked(), c_.CheckBoxM003->isChecked());
}

void MainString::CheckBoxM001Click() {
    if (c_.CheckBoxM001->isChecked()) {
        // A period the timer cannot run starts nothing, not even the port it would send on.
        bool isNumber = false;
        const int period = c_.Edit_Main_Timer->text().trimmed().toInt(&isNumber);
        if (!isNumber || period < 1) {
            const QSignalBlocker quiet(c_.CheckBoxM001);
            c_.CheckBoxM001->setChecked(false);
            host_.ask(qtText(kBadTimerPeriod.in(host_.uiLanguage())), QMessageBox::Ok);
            return;
        }
        host_.clearViewsWhenNothingReceived();
        if (!host_.portOpen())
            host_.openPort();
        MainSendsLeft_ = s_.MainSendLimit;
        c_.MmTimer->start(std::chrono::milliseconds(period), c_.tickTarget, c_.tickEvent);
        c_.Edit_Main_Timer->setEnabled(false);
        s_.SendStartTime = timeGetTime();
        host_.showStatus(TerminalPanel::Crc, QString());
        return;
    }
    s_.SendEndTime = timeGetTime();
    s_.SendElapsed = elapsedMilliseconds(s_.SendStartTime, s_.SendEndTime);
    host_.showStatus(TerminalPanel::Crc, qtText(terminal::sendElapsedText(s_.SendElapsed)));
    if (c_.MmTimer->isRunning()) {
        c_.MmTimer->stop();
        c_.Edit_Main_Timer->setEnabled(true);
    }
}

void MainString::MainSendTick() {
    const int lang = host_.uiLanguage();
    s_.SendEndTime = timeGetTime();
    if (c_.Break1->isChecked())
        pipeline_.sendBreakPulse(lang);
    else
        SendString(c_.Edit_Main, c_.CheckBoxM002->isChecked(), c_.CheckBoxM003->isChecked());
    if (!host_.portOpen() || !c_.CheckBoxM001->isChecked() || s_.MainSendLimit == 0)
        return;
    if (MainSendsLeft_ > 0)
        --MainSendsLeft_;
    // Unchecking stops the timer and shows the elapsed time.
    if (MainSendsLeft_ == 0)
        c_.CheckBoxM001->setChecked(false);
    host_.showStatus(TerminalPanel::Count,
                     qtText(terminal::cycleSendText(s_.MainSendLimit - MainSendsLeft_, lang)));
}

void MainString::Edit_MainChange() {
    const int lang = host_.uiLanguage();
    if (c_.CheckBoxM002->isChecked()) {
        const QByteArray text = encodeAnsi(c_.Edit_Main->text(), lang);
        const std::string normal =
            terminal::NormalizeHexText(std::string_view(text.constData(), text.size()));
        s_.MainStringHex = decodeAnsi(QByteArray::fromStdString(normal), lang);
    } else {
        s_.MainStringAsc = c_.Edit_Main->text();
    }
    host_.saveSettings(settings::SaveTrigger::Edit_MainChange);
}

void MainString::CheckBoxM002Click() {
    c_.Edit_Main->setText(c_.CheckBoxM002->isChecked() ? s_.MainStringHex : s_.MainStringAsc);
    host_.saveSettings(settings::SaveTrigger::CheckBoxM002Click);
}

void MainString::CheckBoxM003Click() {
    host_.saveSettings(settings::SaveTrigger::CheckBoxM003Click);
}

void MainString::SendTypedChar(const QString& key) {
    pipeline_.sendTypedCharacter(key, host_.uiLanguage());
}

} // namespace travik
