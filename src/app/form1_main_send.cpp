// The main string: single send, timed send, its two stored forms and typed characters.
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/hex_text.h"
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"
#include "platform/code_page.h"
#include "platform/millisecond_clock.h"
#include "terminal/receive_view.h"
#include "terminal/send_pipeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace travik {

using namespace terminal::texts;

void TForm1::showSendText(SendPanel panel, const QString& text) {
    switch (panel) {
    case SendPanel::State:
        StatusBar1->setPanelText(StatusPanelState, text);
        break;
    case SendPanel::Sent:
        StatusBar1->setPanelText(StatusPanelSent, text);
        break;
    case SendPanel::Count:
        StatusBar1->setPanelText(StatusPanelCount, text);
        break;
    case SendPanel::Info:
        StatusBar1->setPanelText(StatusPanelInfo, text);
        break;
    case SendPanel::Crc:
        StatusBar1->setPanelText(StatusPanelCrc, text);
        break;
    }
}

void TForm1::ShowLastCrc() {
    sendPipeline_->showLastCrc(CheckBoxM301->isChecked(), state_.CrcType);
}

void TForm1::ComboBox3Change() {
    state_.CrcType = terminal::crcTypeCodeOfComboIndex(ComboBox3->currentIndex());
    SaveSettings(settings::SaveTrigger::ComboBox3Change);
}

void TForm1::CheckBoxM301Click() {
    SaveSettings(settings::SaveTrigger::CheckBoxM301Click);
}

void TForm1::SendString(QLineEdit* edit, bool hex, bool crlf) {
    sendPipeline_->sendString(edit->text(),
                              {.hex = hex,
                               .appendCrc = CheckBoxM301->isChecked(),
                               .crcTypeCode = state_.CrcType,
                               .appendCrLf = crlf,
                               .breakHeader = CheckBox1->isChecked()},
                              state_.UiLanguage);
}

void TForm1::ButtonM201Click() {
    if (!portSession_->isOpen())
        ButtonM200Click();
    SendString(Edit_Main, CheckBoxM002->isChecked(), CheckBoxM003->isChecked());
}

void TForm1::CheckBoxM001Click() {
    if (CheckBoxM001->isChecked()) {
        // A period the timer cannot run starts nothing, not even the port it would send on.
        bool isNumber = false;
        const int period = Edit_Main_Timer->text().trimmed().toInt(&isNumber);
        if (!isNumber || period < 1) {
            const QSignalBlocker quiet(CheckBoxM001);
            CheckBoxM001->setChecked(false);
            messageBox(qtText(kBadTimerPeriod.in(state_.UiLanguage)), QMessageBox::Ok,
                       boxAtQuarter());
            return;
        }
        clearViewsWhenNothingReceived();
        if (!portSession_->isOpen())
            ButtonM200Click();
        state_.MainSendsLeft = state_.MainSendLimit;
        state_.MmTimerInterval = period;
        MmTimer.start(std::chrono::milliseconds(period), this, MsgMainSendTick);
        Edit_Main_Timer->setEnabled(false);
        state_.SendStartTime = timeGetTime();
        StatusBar1->setPanelText(StatusPanelCrc, QString());
        return;
    }
    state_.SendEndTime = timeGetTime();
    state_.SendElapsed = elapsedMilliseconds(state_.SendStartTime, state_.SendEndTime);
    StatusBar1->setPanelText(StatusPanelCrc, qtText(terminal::sendElapsedText(state_.SendElapsed)));
    if (MmTimer.isRunning()) {
        MmTimer.stop();
        Edit_Main_Timer->setEnabled(true);
    }
}

void TForm1::MainSendTick() {
    const int lang = state_.UiLanguage;
    state_.SendEndTime = timeGetTime();
    if (Break1->isChecked())
        sendPipeline_->sendBreakPulse(lang);
    else
        SendString(Edit_Main, CheckBoxM002->isChecked(), CheckBoxM003->isChecked());
    if (!portSession_->isOpen() || !CheckBoxM001->isChecked() || state_.MainSendLimit == 0)
        return;
    if (state_.MainSendsLeft > 0)
        --state_.MainSendsLeft;
    // Unchecking stops the timer and shows the elapsed time.
    if (state_.MainSendsLeft == 0)
        CheckBoxM001->setChecked(false);
    StatusBar1->setPanelText(
        StatusPanelCount,
        qtText(terminal::cycleSendText(state_.MainSendLimit - state_.MainSendsLeft, lang)));
}

void TForm1::Edit_MainChange() {
    if (CheckBoxM002->isChecked()) {
        const QByteArray text = encodeAnsi(Edit_Main->text(), state_.UiLanguage);
        const std::string normal =
            terminal::NormalizeHexText(std::string_view(text.constData(), text.size()));
        state_.MainStringHex = decodeAnsi(QByteArray::fromStdString(normal), state_.UiLanguage);
    } else {
        state_.MainStringAsc = Edit_Main->text();
    }
    SaveSettings(settings::SaveTrigger::Edit_MainChange);
}

void TForm1::CheckBoxM002Click() {
    Edit_Main->setText(CheckBoxM002->isChecked() ? state_.MainStringHex : state_.MainStringAsc);
    SaveSettings(settings::SaveTrigger::CheckBoxM002Click);
}

void TForm1::CheckBoxM003Click() {
    SaveSettings(settings::SaveTrigger::CheckBoxM003Click);
}

void TForm1::SendTypedChar(const QString& key) {
    sendPipeline_->sendTypedCharacter(key, state_.UiLanguage);
}

} // namespace travik
