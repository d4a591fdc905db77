// What the progress window reads of the running transfer, and what its closing ends.
#include "app/form1.h"

namespace travik {

transfer::Form2Progress TForm1::TransferProgress() const {
    transfer::Form2Progress p;
    p.fileSending = state_.FileSending != 0;
    p.fileSendTotal = state_.FileSendTotal;
    return p;
}

void TForm1::TransferWindowClosed() {
    StopTransferClock();
    state_.ViewSuspended = false;
}

} // namespace travik
