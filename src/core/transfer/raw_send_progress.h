#pragma once

#include <cstdint>

namespace travik::transfer {

// Where a raw send stands in the bytes it sends: one piece of at most 256 bytes a tick.
class RawSendProgress {
public:
    static constexpr std::uint32_t kPieceSize = 256;

    struct Piece {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool last = false; // the send's final piece (it may hold no byte)
    };

    // `total` bytes to send, from the first.
    void restart(std::uint32_t total) {
        total_ = total;
        position_ = 0;
    }
    Piece next() const {
        if (position_ + std::uint64_t(kPieceSize) < total_)
            return {position_, kPieceSize, false};
        return {position_, total_ - position_, true};
    }
    // The piece was written whole.
    void advance(const Piece& piece) { position_ = piece.offset + piece.size; }

    // Every byte of the total has been sent.
    bool finished() const { return position_ == total_; }
    // Whole percent sent; 100 for nothing to send.
    std::uint32_t percent() const {
        return total_ == 0 ? 100 : std::uint32_t(std::uint64_t(position_) * 100 / total_);
    }

private:
    std::uint32_t total_ = 0;
    std::uint32_t position_ = 0;
};

} // namespace travik::transfer
