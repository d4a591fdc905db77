// The main string's and the CRC's handlers of the main window: each forwards to the main string
// or the send pipeline.
#include "app/form1.h"
#include "terminal/main_string.h"

namespace travik {

void TForm1::ShowLastCrc() {
    sendPipeline_->showLastCrc();
}

void TForm1::ComboBox3Change() {
    sendPipeline_->crcKindChosen();
}

void TForm1::CheckBoxM301Click() {
    sendPipeline_->crcBoxToggled();
}

void TForm1::ButtonM201Click() {
    mainString_->send();
}

void TForm1::CheckBoxM001Click() {
    mainString_->startOrStopTimedSend();
}

void TForm1::MainSendTick() {
    mainString_->sendTick();
}

void TForm1::Edit_MainChange() {
    mainString_->storeText();
}

void TForm1::CheckBoxM002Click() {
    mainString_->showPickedForm();
}

void TForm1::CheckBoxM003Click() {
    mainString_->crlfToggled();
}

void TForm1::SendTypedChar(const QString& key) {
    mainString_->sendTypedCharacter(key);
}

} // namespace travik
