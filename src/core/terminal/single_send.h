#pragma once

#include "core/common/expected.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/hex_text.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace travik::terminal {

struct SingleSendOptions {
    bool hex = false;       // the text is HEX text
    bool appendCrc = false; // a CRC follows the data
    CrcKind crcKind = CrcKind::Ibm16;
    bool appendCrLf = false;  // the CR LF flag of the send
    bool breakHeader = false; // "Package": a break on the line before the frame
};

// One frame of a single send: data, then the CRC of the data, then CR LF.
struct SingleSendFrame {
    std::vector<std::uint8_t> bytes; // empty: nothing goes on the line, not even the break
    bool breakFirst = false;         // the caller puts a break on the line before the bytes
    std::optional<CrcValue> crc;     // the CRC appended, to be recorded as the last
};

// Builds the frame of a single send from the edit's 8-bit text. HEX text that does not parse
// gives its error: nothing is sent and nothing counted.
Expected<SingleSendFrame, HexTextError> buildSingleSendFrame(std::string_view text,
                                                             const SingleSendOptions& options);

} // namespace travik::terminal
