// The transfer clock: elapsed time of a transfer on the state panel, every 10 ms tick.
#include "app/form1.h"
#include "app/status_bar.h"
#include "platform/millisecond_clock.h"

namespace travik {

void TForm1::TransferTimeTick() {
    state_.SendEndTime = timeGetTime();
    state_.SendElapsed = elapsedMilliseconds(state_.SendStartTime, state_.SendEndTime);
    StatusBar1->setPanelText(StatusPanelState, QString::fromUtf8("文件传输耗时：") +
                                                   QString::number(state_.SendElapsed) +
                                                   QString::fromUtf8(" 毫秒！"));
}

} // namespace travik
