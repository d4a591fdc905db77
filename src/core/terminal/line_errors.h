#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace travik::terminal {

// Line errors reported by the serial line, as bits of a set.
enum TComError : std::uint32_t {
    ceFrame = 1u << 0,
    ceRxParity = 1u << 1,
    ceOverrun = 1u << 2,
    ceBreak = 1u << 3,
    ceIO = 1u << 4,
    ceMode = 1u << 5,
    ceRxOver = 1u << 6,
    ceTxFull = 1u << 7,
};
using TComErrors = std::uint32_t;

struct LineErrorTexts {
    std::optional<std::string_view> panel0; // none: panel 0 keeps its text
    std::string_view panel6;
};

// The set is judged as a whole: exactly {Frame, Break}, exactly {Break}, exactly {Frame}, or
// anything else.
LineErrorTexts lineErrorTexts(TComErrors errors);

} // namespace travik::terminal
