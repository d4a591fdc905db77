#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/common/regular_file.h"

#include <cstddef>
#include <string>

namespace travik::settings {

// What a workbook file may cost to read: a file beyond these is refused, not read in part.
struct WorkbookReadLimits {
    std::size_t maxFileBytes = std::size_t(256) << 20;
    std::size_t maxPartBytes = std::size_t(64) << 20; // one part of an .xlsx package, unpacked
    std::size_t maxCells = 1'000'000;
    std::size_t maxSheets = 1024;
};

struct WorkbookReadError {
    enum Kind {
        Missing,      // there is no file by that name
        CannotOpen,   // the file cannot be read, or is no regular file
        NotAWorkbook, // not a zip package, not a BIFF file, or encrypted
        MissingPart,  // a part the workbook names is not in the package
        BadXml,       // a part is not well-formed XML
        BadContent,   // a value or cell reference the format does not allow
        TooLarge,     // beyond the read limits
    } kind;
    // The part, cell or reason, in both languages; a library's own words stay in its language.
    LocalizedString detail;
};

inline Unexpected<WorkbookReadError> ReadFailure(WorkbookReadError::Kind kind,
                                                 LocalizedString detail) {
    return unexpected(WorkbookReadError{kind, std::move(detail)});
}

// A workbook file that could not be read whole, in the reader's terms.
inline Unexpected<WorkbookReadError> FileReadFailure(const FileOpenFailure& failure) {
    return ReadFailure(failure.missing    ? WorkbookReadError::Missing
                       : failure.tooLarge ? WorkbookReadError::TooLarge
                                          : WorkbookReadError::CannotOpen,
                       failure.reason);
}

} // namespace travik::settings
