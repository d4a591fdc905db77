// The main string's handlers of the main window: each forwards to the main string.
#include "app/form1.h"
#include "terminal/main_string.h"

namespace travik {

void TForm1::ShowLastCrc() {
    mainString_->ShowLastCrc();
}

void TForm1::ComboBox3Change() {
    mainString_->ComboBox3Change();
}

void TForm1::CheckBoxM301Click() {
    mainString_->CheckBoxM301Click();
}

void TForm1::SendString(QLineEdit* edit, bool hex, bool crlf) {
    mainString_->SendString(edit, hex, crlf);
}

void TForm1::ButtonM201Click() {
    mainString_->ButtonM201Click();
}

void TForm1::CheckBoxM001Click() {
    mainString_->CheckBoxM001Click();
}

void TForm1::MainSendTick() {
    mainString_->MainSendTick();
}

void TForm1::Edit_MainChange() {
    mainString_->Edit_MainChange();
}

void TForm1::CheckBoxM002Click() {
    mainString_->CheckBoxM002Click();
}

void TForm1::CheckBoxM003Click() {
    mainString_->CheckBoxM003Click();
}

void TForm1::SendTypedChar(const QString& key) {
    mainString_->SendTypedChar(key);
}

} // namespace travik
