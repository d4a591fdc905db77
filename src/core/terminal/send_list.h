#pragma once

#include "core/common/expected.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/hex_text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace travik::terminal {

// The send list holds at most this many rows.
inline constexpr int kMaxListRows = 300;

// A row's type as its type box shows it and the settings file stores it.
inline constexpr int kRowTypeText = 0;
inline constexpr int kRowTypeHex = 1;
inline constexpr int kRowTypeNotSent = 2;

// The number of rows the list works with, whatever the settings file said: 0 to 300.
int ClampRowCount(int rowCount);

// One text queued for the cyclic send: its 8-bit bytes and whether they are HEX text.
struct SendQueueEntry {
    std::string text;
    bool hex = false;
    bool operator==(const SendQueueEntry&) const = default;
};

// What the queue builder sees of a row.
struct ListRowView {
    std::string text; // 8-bit text of the row's edit
    int rowType = kRowTypeText;
};

// The texts the cycle sends, in row order: every row of type text or HEX that is not empty.
std::vector<SendQueueEntry> BuildSendQueue(const std::vector<ListRowView>& rows);

struct ListFrameOptions {
    bool appendCrc = false; // a CRC follows the data
    CrcKind crcKind = CrcKind::Ibm16;
    bool appendCrLf = false; // the list's own CR LF box
};

// One frame of the cyclic send: data, then its CRC (every 16-bit kind low byte first, CRC32
// most significant byte first), then CR LF; never a break. An empty frame sends nothing.
struct ListFrame {
    std::vector<std::uint8_t> bytes;
    std::optional<CrcValue> crc;
};

// HEX text that does not parse gives its error: nothing goes on the line.
Expected<ListFrame, HexTextError> BuildListFrame(const SendQueueEntry& entry,
                                                 const ListFrameOptions& options);

// The cyclic send's copy of the rows, taken at its start, with the position of the next text
// and the count of whole cycles.
class SendQueue {
public:
    // A new copy of the rows: its first text comes next.
    void load(std::vector<SendQueueEntry> queue);
    // The send runs from here on, its cycle count started over.
    void start(int cycleLimit);
    void stop() { running_ = false; }

    bool running() const { return running_; }
    int size() const { return static_cast<int>(queue_.size()); }

    // The text of this tick, the position moved past it; none while the queue is empty.
    const SendQueueEntry* takeNext();

    // After a tick's write: when the last text of a cycle was just taken by a running send
    // with a limit, the cycles done so far and whether the limit is now reached. A limit of 0
    // never ends, and is not counted; a negative one is counted but never reached.
    struct CycleEnd {
        int cyclesDone = 0;
        bool limitReached = false;
    };
    std::optional<CycleEnd> afterTick(int cycleLimit);

private:
    std::vector<SendQueueEntry> queue_;
    int position_ = 0;
    int cyclesLeft_ = 0;
    bool running_ = false;
};

} // namespace travik::terminal
