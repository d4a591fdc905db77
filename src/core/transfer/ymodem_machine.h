#pragma once

#include "core/transfer/transfer_progress.h"
#include "core/transfer/ymodem_events.h"

#include <cstddef>
#include <cstdint>
#include <span>

// What the sender and the receiver have in common for the one who drives them: bytes from the
// far end in, bytes and events out, no thread and no clock of their own. The counters the
// progress window reads are the machine's own state: each machine keeps its block of them.
namespace travik::transfer {

class YModemMachine : protected TransferProgress {
public:
    virtual ~YModemMachine() = default;

    // The first move: the receiver asks for the file; the sender waits to be asked.
    virtual void start(YModemOutput& out) = 0;
    // Bytes the far end sent, in order and in any pieces: the result does not depend on how
    // they were cut.
    virtual void receive(std::span<const std::uint8_t> bytes, YModemOutput& out) = 0;
    // Nothing arrived for a while (the driver's choice of how long): the receiver asks again;
    // the sender keeps waiting.
    virtual void lineQuiet(YModemOutput& out) = 0;
    // Our side stops: a far end already in the transfer gets five CAN. No event. True when a
    // packet of ours may still be on its way: a receiver that drops what came in behind a
    // packet before it answers it (lrzsz's rb does) never sees those CAN, so the driver sends
    // kCancelSequence again once that packet has had time to arrive.
    virtual bool cancel(YModemOutput& out) = 0;
    // Nothing more will happen: completed, cancelled, failed or stopped.
    virtual bool finished() const = 0;
    // How many more bytes it takes before the machine can act on what it holds: a driver may
    // leave it asleep until that many have come (or the line has been quiet).
    virtual std::size_t bytesWanted() const { return 1; }
    TransferProgress progress() const { return static_cast<const TransferProgress&>(*this); }
};

} // namespace travik::transfer
