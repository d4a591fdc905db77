// The transfer clock: elapsed time of a transfer on the state panel, every 10 ms tick.
#include "app/form1.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "platform/millisecond_clock.h"
#include "transfer/file_transfer.h"
#include "transfer/transfer_texts.h"

namespace travik {

// The start stamp is what every later tick measures from, so starting the clock again also
// restarts the elapsed time shown.
void TForm1::StartTransferClock() {
    state_.SendStartTime = timeGetTime();
    transfer_->clock.start(std::chrono::milliseconds(10), this, MsgTransferTick);
}

void TForm1::StopTransferClock() {
    // A clock that is not running is left alone, so a second stop does not overwrite the state
    // panel with a fresh elapsed time.
    if (!transfer_->clock.isRunning())
        return;
    transfer_->clock.stop();
    // One last tick after stopping shows the time up to the stop itself rather than up to the last
    // 10 ms tick.
    TransferTimeTick();
}

void TForm1::TransferTimeTick() {
    state_.SendEndTime = timeGetTime();
    state_.SendElapsed = elapsedMilliseconds(state_.SendStartTime, state_.SendEndTime);
    StatusBar1->setPanelText(StatusPanelState,
                             qtText(transfer::transferElapsedText(state_.SendElapsed)));
    // Bytes sent are shown only while a worker exists and it sends; a receive leaves the sent
    // panel alone.
    if (transfer_->worker && transfer_->workerSends)
        ShowYModemBytesSent(transfer_->worker->progress());
}

} // namespace travik
