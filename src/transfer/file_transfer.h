#pragma once

#include "platform/precise_timer.h"
#include "transfer/output_drain_watch.h"
#include "transfer/raw_send_progress.h"

class QObject;

namespace travik {

// The main window's file transfers between handlers: where a raw send stands and the wait for
// its last bytes to leave, and the transfer clock.
struct FileTransfer {
    explicit FileTransfer(QObject* window) : rawSendDrain(window) {}

    transfer::RawSendProgress rawSend;
    transfer::OutputDrainWatch rawSendDrain;
    // Ticks MsgTransferTick every 10 ms while a transfer is timed; apart from the timed send's.
    PreciseTimer clock;
};

} // namespace travik
