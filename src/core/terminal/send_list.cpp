/*
 * Turns the list's rows into queued texts and each text into a frame. A SendQueue steps through
 * them: load, then start, then on each tick takeNext for the text and afterTick after its write.
 */
#include "core/terminal/send_list.h"

#include <algorithm>

namespace travik::terminal {

int ClampRowCount(int rowCount) {
    return std::clamp(rowCount, 0, kMaxListRows);
}

std::vector<SendQueueEntry> BuildSendQueue(const std::vector<ListRowView>& rows) {
    std::vector<SendQueueEntry> queue;
    for (const ListRowView& row : rows)
        if (!row.text.empty() && (row.rowType == kRowTypeText || row.rowType == kRowTypeHex))
            queue.push_back({row.text, row.rowType == kRowTypeHex});
    return queue;
}

Expected<ListFrame, HexTextError> BuildListFrame(const SendQueueEntry& entry,
                                                 const ListFrameOptions& options) {
    auto parsed = SendDataOf(entry.text, entry.hex);
    if (!parsed)
        return unexpected(parsed.error());
    const std::vector<std::uint8_t> data = std::move(parsed).value();
    ListFrame frame;
    frame.bytes = data;
    // The CRC covers only the data, so it goes in before CR LF is added.
    if (options.appendCrc)
        frame.crc = appendCrc(frame.bytes, data, options.crcKind, CrcSender::ListSend);
    if (options.appendCrLf)
        frame.bytes.insert(frame.bytes.end(), {0x0D, 0x0A});
    return frame;
}

void SendQueue::start(int cycleLimit) {
    running_ = true;
    cyclesLeft_ = cycleLimit;
}

void SendQueue::load(std::vector<SendQueueEntry> queue) {
    queue_ = std::move(queue);
    position_ = 0;
}

const SendQueueEntry* SendQueue::takeNext() {
    if (queue_.empty())
        return nullptr;
    // The wrap happens here, on the next take, so afterTick still sees the position at the end of
    // the queue.
    if (position_ >= size())
        position_ = 0;
    return &queue_[static_cast<std::size_t>(position_++)];
}

std::optional<SendQueue::CycleEnd> SendQueue::afterTick(int cycleLimit) {
    if (!running_ || position_ < size() || cycleLimit == 0)
        return std::nullopt;
    // With limit 3, cyclesLeft goes 2, 1, 0, giving cyclesDone 1, 2, 3, the last one reached. At 0
    // it stays, so later calls report 3 and reached again. With limit -1 it goes -2 and gives 1.
    if (cyclesLeft_ != 0)
        --cyclesLeft_;
    return CycleEnd{cycleLimit - cyclesLeft_, cyclesLeft_ == 0};
}

} // namespace travik::terminal
