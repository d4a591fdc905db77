#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"
#include "core/common/unique_fd.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace travik {

// Files the user names are opened only when they are regular files: opening a FIFO waits for
// a writer, so the window would freeze, and opening a device may toggle its lines or take the
// bytes it holds.

// Why the file at `path` may not be opened: "is a directory" or "is not a regular file", in
// both languages. Nothing when it is a regular file, or when there is nothing there (opening it
// says so).
std::optional<LocalizedText> IrregularFileReason(const char* path);

// Why a regular file was not opened or read.
struct FileOpenFailure {
    bool missing = false;   // nothing by that name
    bool tooLarge = false;  // larger than the reader takes
    LocalizedString reason; // for the message
    int error = 0;          // the errno of the call that failed; 0 for the reader's own reasons
};
// Opens a regular file for reading: checked by name before it is opened, and again on what
// was opened, since the name may have changed in between. The size is the one the file had
// when it was opened: a first guess only, since a file may grow or shrink while it is read.
struct OpenedFile {
    UniqueFd fd;
    std::uint64_t size = 0;
};
Expected<OpenedFile, FileOpenFailure> OpenSizedRegularFile(const char* path);
// A read of an opened file failed with the system's error `error`: "read failed" and the
// system's reason, in both languages.
FileOpenFailure FailedRead(int error);

// The whole of a regular file. A file larger than `maxBytes` is refused, not read in part.
Expected<std::string, FileOpenFailure>
ReadRegularFile(const char* path, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

} // namespace travik
