#include "core/terminal/receive_buffer.h"

#include <algorithm>

namespace travik::terminal {

// Pages are taken only as bytes arrive, so two 16 MiB buffers cost nothing at start.
ReceiveBuffer::ReceiveBuffer()
    : bytes_(std::make_unique_for_overwrite<std::uint8_t[]>(kCapacity)) {}

bool ReceiveBuffer::append(std::span<const std::uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    if (bytes.size() > kMaxLength - length_)
        return false;
    std::copy(bytes.begin(), bytes.end(), bytes_.get() + length_);
    length_ += static_cast<std::uint32_t>(bytes.size());
    return true;
}

std::uint32_t ReceiveBuffer::length() const {
    std::lock_guard lock(mutex_);
    return length_;
}

void ReceiveBuffer::clear() {
    std::lock_guard lock(mutex_);
    length_ = 0;
}

std::span<const std::uint8_t> ReceiveBuffer::heldFrom(std::uint32_t from) const {
    std::lock_guard lock(mutex_);
    if (from >= length_)
        return {};
    return {bytes_.get() + from, length_ - from};
}

std::size_t RxBuffer::append(std::span<const std::uint8_t> bytes) {
    if (stopped_)
        return 0;
    // Only this thread appends; a worker may only empty meanwhile, so the room never shrinks
    // and the part that fits is always taken whole.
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

void RxBuffer::clear() {
    bytes_.clear();
    shown_ = 0;
    stopped_ = false;
}

RxBuffer::DisplayChunk RxBuffer::takeDisplayChunk() {
    pending_ = false;
    DisplayChunk chunk;
    chunk.fromStart = shown_ == 0;
    chunk.bytes = bytes_.heldFrom(shown_);
    shown_ += static_cast<std::uint32_t>(chunk.bytes.size());
    return chunk;
}

} // namespace travik::terminal
