// The reception's handlers of the main window: each forwards to the reception.
#include "app/form1.h"
#include "terminal/reception.h"

namespace travik {

void TForm1::Timer2Timer() {
    reception_->showNewBytes();
}

void TForm1::ButtonM102Click() {
    reception_->clearAll();
}

void TForm1::StatusBar1DblClick() {
    reception_->clearAll();
}

void TForm1::CheckBoxM300Click() {
    reception_->switchView();
}

void TForm1::ButtonM106Click() {
    reception_->saveReceivedBytes();
}

void TForm1::Save_Receive_TXTClick() {
    reception_->saveShownText();
}

std::optional<QString> TForm1::chooseSaveFile() {
    return SaveDialog1.execute(this);
}

void TForm1::bringViewBackSoon() {
    state_.Housekeeping.ViewRestoreCountdown = 1;
}

} // namespace travik
