#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Block 0 as it arrives from any YModem sender.
namespace travik::transfer {

struct ReceivedHeader {
    std::string name;        // as sent, up to the first zero byte
    std::uint64_t size = 0;  // the decimal digits after the name; the largest value when
                             // they need more than 64 bits
    bool sizeKnown = false;  // at least one digit
    bool nullHeader = false; // the name is empty: the end of the batch
};

// Reads the data field of block 0: the name up to its zero byte, then the size's digits up to
// the first byte that is not one (a blank before the modification time) or the field's end.
ReceivedHeader parseHeader(std::span<const std::uint8_t> dataField);

// A name from the wire made safe to propose for saving: its last path component (after '/' or
// '\', a double-byte character's second byte excepted), without control characters; "." and
// ".." become empty.
std::string plainFileName(std::string_view name);

} // namespace travik::transfer
