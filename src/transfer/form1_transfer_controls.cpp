// The file transfer's controls and the binding of their signals to the handlers.
#include "app/form1.h"
#include "app/qt_text.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"

#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace transfer::texts;

void TForm1::connectTransferHandlers() {
    transfer_ = std::make_unique<FileTransfer>(this);
    Form2 = new TForm2(this);
    Form2->progress = [this] { return TransferProgress(); };
    Form2->closing = [this] { TransferWindowClosed(); };

    ButtonM104->setToolTip(qtText(kOpenFileHint));
    ButtonM105->setToolTip(qtText(kSendFileHint));

    connect(ButtonM104, &QPushButton::clicked, this, &TForm1::ButtonM104Click);
    connect(ButtonM105, &QPushButton::clicked, this, &TForm1::ButtonM105Click);
    connect(Timer5, &QTimer::timeout, this, &TForm1::Timer5Timer);

    registerShutdown([this] {
        transfer_->clock.stop();
        transfer_->rawSendDrain.cancel();
    });
}

} // namespace travik
