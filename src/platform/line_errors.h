#pragma once

#include <cstdint>
#include <initializer_list>

namespace travik {

// The receive-side line errors a serial driver counts.
enum class LineError : std::uint8_t { Frame, Parity, Overrun, Break, BufferOverrun };

// A set of line errors, compared as a whole: the window tells {Frame, Break} from {Frame}.
class LineErrorSet {
public:
    constexpr LineErrorSet() = default;
    constexpr LineErrorSet(std::initializer_list<LineError> errors) {
        for (LineError e : errors)
            insert(e);
    }

    constexpr void insert(LineError e) { bits_ |= bit(e); }
    constexpr bool contains(LineError e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const LineErrorSet&) const = default;

private:
    static constexpr std::uint8_t bit(LineError e) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(e));
    }
    std::uint8_t bits_ = 0;
};

// The driver's running totals of line events since the device was set up.
struct LineCounters {
    long frame = 0;
    long parity = 0;
    long overrun = 0;
    long breaks = 0;
    long bufferOverrun = 0;
};

// The errors that happened between two readings of the totals.
LineErrorSet lineErrorsBetween(const LineCounters& before, const LineCounters& after);

} // namespace travik
