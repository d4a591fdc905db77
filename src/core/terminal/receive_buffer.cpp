#include "core/terminal/receive_buffer.h"

#include <algorithm>

namespace travik::terminal {

namespace {

// Pages are taken only as bytes arrive, so a 16 MiB buffer costs nothing at start.
std::shared_ptr<std::uint8_t[]> freshBlock() {
    return std::make_shared_for_overwrite<std::uint8_t[]>(ReceiveBuffer::kCapacity);
}

} // namespace

ReceiveBuffer::ReceiveBuffer() : bytes_(freshBlock()) {}

bool ReceiveBuffer::append(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxLength - length_)
        return false;
    // A count of one means no borrower can still read the bytes this append would overwrite.
    if (length_ == 0 && !bytes.empty() && bytes_.use_count() > 1)
        bytes_ = freshBlock();
    std::copy(bytes.begin(), bytes.end(), bytes_.get() + length_);
    length_ += static_cast<std::uint32_t>(bytes.size());
    return true;
}

std::uint32_t ReceiveBuffer::length() const {
    return length_;
}

void ReceiveBuffer::clear() {
    length_ = 0;
}

SharedBytes ReceiveBuffer::lentFrom(std::uint32_t from) const {
    if (from >= length_)
        return {};
    return {bytes_, {bytes_.get() + from, length_ - from}};
}

std::size_t RxBuffer::append(std::span<const std::uint8_t> bytes) {
    if (stopped_)
        return 0;
    // Only this thread appends or empties, so the part that fits is always taken whole.
    const std::size_t room = kMaxLength - bytes_.length();
    const std::size_t taken = std::min(room, bytes.size());
    if (taken < bytes.size())
        stopped_ = true;
    if (taken == 0)
        return 0;
    bytes_.append(bytes.first(taken));
    pending_ = true;
    return taken;
}

std::size_t RxBuffer::appendUnshown(std::span<const std::uint8_t> bytes) {
    const std::size_t taken = append(bytes);
    shown_ = bytes_.length();
    return taken;
}

void RxBuffer::clear() {
    bytes_.clear();
    shown_ = 0;
    stopped_ = false;
}

RxBuffer::DisplayChunk RxBuffer::takeDisplayChunk() {
    pending_ = false;
    DisplayChunk chunk;
    chunk.fromStart = shown_ == 0;
    chunk.bytes = bytes_.lentFrom(shown_);
    shown_ += static_cast<std::uint32_t>(chunk.bytes.bytes.size());
    return chunk;
}

} // namespace travik::terminal
