// Saving a received file: where the user chooses, whole or not at all, empty when it came so.
#include "app/form1.h"
#include "app/qt_text.h"
#include "platform/atomic_file.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"
#include "transfer/wire_file_name.h"

#include <QTimer>

namespace travik {

void TForm1::SaveReceiveFile1Click() {
    const ReceivedFile& received = transfer_->received;
    SaveDialog1.setFileName(fileNameFromWire(received.name, state_.UiLanguage));
    if (!SaveDialog1.execute(this))
        return;
    // A file received whole is saved even when it is empty.
    if (!received.complete) {
        messageBox(qtText(transfer::texts::kReceiveBufferEmpty.in(state_.UiLanguage)),
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(received.bytes.data()),
                           qsizetype(received.bytes.size()));
    if (auto saved = writeFileAtomically(SaveDialog1.fileName(), bytes); !saved)
        messageBox(saved.error(), QMessageBox::Ok, boxAtQuarter());
}

void TForm1::Delay_Save_TimerTimer() {
    int& countdown = transfer_->DelaySaveCountdown;
    if (countdown == 0)
        return;
    if (--countdown != 1)
        return;
    Delay_Save_Timer->stop();
    SaveReceiveFile1Click();
    Form2->close();
    ButtonM102Click();
}

} // namespace travik
