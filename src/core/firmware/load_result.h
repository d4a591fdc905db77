#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/firmware/image.h"

#include <cstddef>
#include <string>
#include <vector>

namespace travik::firmware {

enum class LoadErrorKind {
    CannotRead,          // the file is missing, unreadable, fails while read or is no regular file
    UnsupportedFileType, // the extension names no image format
    LineTooLong,         // a line of more than 1023 characters
    BadRecord,           // start character, hex digits, length against its count, field values
    UnknownRecordType,
    BadChecksum,
    RecordCountMismatch, // an S5/S6 record counts other than the data records read before it
    CrossesImageEnd,     // the image's data runs on past the end of the 16 MiB image
    ConflictingData,     // two records give different values to one address
    NoData,              // the file places no byte in the image: nothing to send
};

struct LoadError {
    LoadErrorKind kind = LoadErrorKind::CannotRead;
    std::size_t line = 0;   // 1-based line of the file; 0 when the fault belongs to no line
    LocalizedString reason; // what is wrong, for the user
    std::string output;     // the converter's own texts for this failure, as its console shows them
};

enum class LoadWarningKind {
    SkippedBeyondImage,  // data records wholly beyond the 16 MiB image were left out
    NoTerminationRecord, // no record closes the file after its last data record (S7, S8, S9, a
                         // matching S5 or S6, or an Intel HEX end-of-file record): it may have
                         // been cut short
    LinesAfterEndOfFile, // an Intel HEX file goes on after its end-of-file record
    HeaderAfterData,     // an S-record header (S0) stands after data records: its bytes are
                         // left out, though it may be a data record whose type digit changed
};

// One kind of thing worth knowing about a load, summed over the whole file: a load has at most
// one warning of each kind, however many records it concerns.
struct LoadWarning {
    LoadWarningKind kind = LoadWarningKind::SkippedBeyondImage;
    std::size_t line = 0;   // the first line it concerns; 0 when it belongs to no line
    LocalizedString reason; // one line for the user
};

struct LoadedImage {
    Image image;
    std::vector<LoadWarning> warnings;
};

// A whole image with data in it, or the first fault that prevents it: never a partial image,
// never an empty one.
using ImageResult = Expected<LoadedImage, LoadError>;

} // namespace travik::firmware
