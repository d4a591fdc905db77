#pragma once

#include "core/transfer/transfer_progress.h"
#include "platform/precise_timer.h"
#include "platform/ymodem_worker.h"
#include "transfer/output_drain_watch.h"
#include "transfer/raw_send_progress.h"

#include <cstdint>
#include <memory>

class QObject;

namespace travik {

// The main window's file transfers between handlers: where a raw send stands and the wait for
// its last bytes to leave, the transfer clock, the YModem transfer and the file it received.
struct FileTransfer {
    explicit FileTransfer(QObject* window) : rawSendDrain(window) {}

    transfer::RawSendProgress rawSend;
    transfer::OutputDrainWatch rawSendDrain;
    // Ticks MsgTransferTick every 10 ms while a transfer is timed; apart from the timed send's.
    PreciseTimer clock;

    // The YModem transfer running, or ended and not yet joined. Its events carry the generation
    // they were posted under: those of a worker stopped since are dropped.
    std::unique_ptr<YModemWorker> worker;
    bool workerSends = false;
    std::uint64_t workerGeneration = 0;
    // The counters of the last transfer once its worker has gone, until the progress window
    // closes.
    transfer::TransferProgress lastProgress;
    // The last file received whole; a receive that did not complete leaves none.
    ReceivedFile received;
    // Ticks of Delay_Save_Timer left before the save dialog of a completed receive.
    int DelaySaveCountdown = 0;
};

} // namespace travik
