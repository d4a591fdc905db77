#pragma once

#include "core/common/localized_text.h"

#include <cstdint>
#include <span>
#include <string>

// What a YModem machine tells the side that shows the transfer, and where it writes.
namespace travik::transfer {

enum class YModemEventKind {
    // Sender: the header went out; the transfer clock starts and the state panel is emptied.
    HeaderSent,
    // The progress window's status line shows `text`.
    StatusText,
    // Sender: the last data block was acknowledged; the transfer clock stops.
    DataEnded,
    // Receiver: a header was accepted, with the plain file `name` and the announced `size`
    // (`sizeKnown` false when the header carried none); the count panel shows the size and the
    // transfer clock starts.
    HeaderAccepted,
    // The transfer ended normally: the sender's null header or the receiver's answer to it was
    // acknowledged. The port is closed by the window; a receive is saved next.
    Completed,
    // The far end cancelled: a message box with `text` and `caption`.
    RemoteCancelled,
    // Receiver: the sender ended the batch without a file (a null header where the file's
    // header belongs); it was acknowledged, nothing was received.
    NothingSent,
    // Our side gave up: `text` is the message to show. `size` is the refused size when a header
    // announced too much.
    Failed,
    // Worker: a write to the port failed; `detail` is the system's reason, `portClosed` says that
    // the port was not open at all. A run of failed writes is reported once.
    WriteFailed,
    // Worker: the worker's thread ends; always the last event of a transfer.
    Finished,
};

struct YModemEvent {
    YModemEventKind kind = YModemEventKind::StatusText;
    LocalizedText text{};
    LocalizedText caption{};
    std::string name;
    std::uint64_t size = 0;
    bool sizeKnown = false;
    std::string detail;
    bool portClosed = false;

    static YModemEvent of(YModemEventKind kind, LocalizedText text = {},
                          LocalizedText caption = {}) {
        YModemEvent event;
        event.kind = kind;
        event.text = text;
        event.caption = caption;
        return event;
    }
};

// Where a machine's bytes and events go, in the order it issues them.
class YModemOutput {
public:
    // Puts the bytes on the line; false when they were not written.
    virtual bool write(std::span<const std::uint8_t> bytes) = 0;
    virtual void event(YModemEvent event) = 0;

protected:
    ~YModemOutput() = default;
};

} // namespace travik::transfer
