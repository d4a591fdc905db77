#pragma once

#include "core/terminal/shared_bytes.h"

#include <cstdint>
#include <memory>
#include <span>

namespace travik::terminal {

// Received bytes since the last clear, at most 16,777,215 of them, used on one thread. Bytes
// lent out stay as they are for as long as the borrower holds them: an append after an emptying
// starts a fresh block while the old one is still lent.
class ReceiveBuffer {
public:
    static constexpr std::uint32_t kCapacity = 16'777'216;
    static constexpr std::uint32_t kMaxLength = kCapacity - 1;

    ReceiveBuffer();

    // Appends all of bytes, or nothing when that would take the length past kMaxLength.
    bool append(std::span<const std::uint8_t> bytes);
    std::uint32_t length() const;
    void clear();
    // The bytes from offset from to the end, lent rather than copied.
    SharedBytes lentFrom(std::uint32_t from) const;

    // Calls visit with the bytes held.
    template <class Visit> decltype(auto) inspect(Visit&& visit) const {
        return visit(std::span<const std::uint8_t>(bytes_.get(), length_));
    }

private:
    std::shared_ptr<std::uint8_t[]> bytes_;
    std::uint32_t length_ = 0;
};

// Every byte received since the last clear (RxLength) and how far the views have shown it
// (RxShown, RxPending), all on the main thread: the views and Save Data borrow the bytes, a
// transfer reads them through inspect.
class RxBuffer {
public:
    static constexpr std::uint32_t kMaxLength = ReceiveBuffer::kMaxLength;

    // Appends bytes and marks them pending. When they do not all fit, the part that fits goes
    // in and the buffer stops taking bytes until it is cleared: what it holds is always the
    // beginning of the stream, never a later part spliced on. Gives how many were taken.
    std::size_t append(std::span<const std::uint8_t> bytes);
    // Appends bytes that are not for the views (a transfer's packets and answers) as append
    // does, and counts everything held as shown. A transfer starts on an emptied buffer, so
    // only bytes that were its own are passed over.
    std::size_t appendUnshown(std::span<const std::uint8_t> bytes);
    // A read did not fit: nothing is taken until the next clear.
    bool stopped() const { return stopped_; }
    std::uint32_t length() const { return bytes_.length(); }
    std::uint32_t shown() const { return shown_; }
    bool pending() const { return pending_; }
    // Empties the buffer and the shown count and takes bytes again; a pending mark stays for
    // the next display tick.
    void clear();

    struct DisplayChunk {
        bool fromStart = false; // nothing was shown before: the views start anew
        // Received beyond what is shown; now shown. Lent: the views keep them without a copy.
        SharedBytes bytes;
    };
    // The display tick: clears the pending mark and hands over what the views lack.
    DisplayChunk takeDisplayChunk();
    // Every byte held, lent rather than copied.
    SharedBytes lent() const { return bytes_.lentFrom(0); }

    template <class Visit> decltype(auto) inspect(Visit&& visit) const {
        return bytes_.inspect(std::forward<Visit>(visit));
    }

private:
    ReceiveBuffer bytes_;
    std::uint32_t shown_ = 0;
    bool pending_ = false;
    bool stopped_ = false;
};

} // namespace travik::terminal
