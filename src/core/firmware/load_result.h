#pragma once

#include "core/common/expected.h"
#include "core/firmware/image.h"

#include <cstddef>
#include <string>
#include <vector>

namespace travik::firmware {

enum class LoadErrorKind {
    CannotRead,          // the file is missing, unreadable or fails while read
    UnsupportedFileType, // the extension names no image format
    LineTooLong,         // a line of more than 1023 characters
    BadRecord,           // start character, hex digits, length against its count, field values
    UnknownRecordType,
    BadChecksum,
    RecordCountMismatch, // an S5/S6 record counts other than the data records read before it
    CrossesImageEnd,     // a data record runs from inside the 16 MiB image past its end
    ConflictingData,     // two records give different values to one address
    MissingEndOfFile,    // an Intel HEX file whose last record is not an end-of-file record
};

struct LoadError {
    LoadErrorKind kind = LoadErrorKind::CannotRead;
    std::size_t line = 0; // 1-based line of the file; 0 when the fault belongs to no line
    std::string reason;   // what is wrong, in English, for logs and the status line
    std::string output;   // the converter's own texts for this failure, as its console shows them
};

struct LoadWarning {
    std::size_t line = 0;
    std::string reason;
};

struct LoadedImage {
    Image image;
    std::vector<LoadWarning> warnings;
};

// A whole image or the first fault that prevents it: never a partial image.
using ImageResult = Expected<LoadedImage, LoadError>;

} // namespace travik::firmware
