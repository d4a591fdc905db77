// The reception's handlers of the main window: each forwards to the reception.
#include "app/form1.h"
#include "terminal/reception.h"

namespace travik {

void TForm1::ComPort1RxChar(const QByteArray& bytes) {
    reception_->ComPort1RxChar(bytes);
}

void TForm1::tappedBytesReceived(const QByteArray& bytes) {
    reception_->ComPort1RxTapped(bytes);
}

void TForm1::Timer2Timer() {
    reception_->Timer2Timer();
}

void TForm1::ButtonM102Click() {
    reception_->ButtonM102Click();
}

void TForm1::StatusBar1DblClick() {
    reception_->ButtonM102Click();
}

void TForm1::CheckBoxM300Click() {
    reception_->CheckBoxM300Click();
}

void TForm1::ButtonM106Click() {
    reception_->ButtonM106Click();
}

void TForm1::Save_Receive_TXTClick() {
    reception_->Save_Receive_TXTClick();
}

std::optional<QString> TForm1::chooseSaveFile() {
    return SaveDialog1.execute(this);
}

bool TForm1::passToTransfer(const QByteArray& bytes) {
    return ProtocolRxEvent(bytes);
}

} // namespace travik
