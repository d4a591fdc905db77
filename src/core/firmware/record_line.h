#pragma once

#include "core/common/expected.h"
#include "core/firmware/line_splitter.h"
#include "core/firmware/load_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace travik::firmware {

// The bytes of a record line after its start character. A line holds at most 1023 characters,
// so its bytes always fit.
struct RecordBytes {
    std::array<std::uint8_t, LineSplitter::kMaxLineLength / 2> bytes;
    std::size_t size = 0;
};

// Decodes the hex digits of a record after its start character, which begin at the 1-based
// firstColumn of the line; the error names the first character that breaks the pairs.
Expected<void, LocalizedString> DecodeRecordDigits(std::string_view digits, std::size_t firstColumn,
                                                   RecordBytes& record);

// A record whose checksum is not the one its bytes call for.
LocalizedString ChecksumReason(std::uint8_t found, std::uint8_t expected);

// A record that breaks its format. The converter's console names every such fault a format
// error, whatever its kind.
Unexpected<LoadError> FormatFault(std::size_t line, LocalizedString reason,
                                  LoadErrorKind kind = LoadErrorKind::BadRecord);

} // namespace travik::firmware
