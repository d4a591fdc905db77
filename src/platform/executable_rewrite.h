#pragma once

#include "core/common/expected.h"

#include <string>
#include <string_view>

namespace travik {

// Puts `record` (16 characters) into the command baud record of the executable at `path`. The
// whole file is copied to a temporary file beside it with the record's bytes patched, read back
// and compared, and only then renamed over the original, keeping its permission bits; a running
// copy of the program goes on with the file it was started from. On any failure the original
// stays byte for byte as it was, no temporary file is left, and the error says why, in the
// interface language.
Expected<void, std::string> writeCommandBaudRecord(const std::string& path, std::string_view record,
                                                   int uiLanguage);

// Replaces this process by a fresh start of the executable at `path`, without arguments, in
// the same working directory and environment. Returns only when that fails, with the reason in
// the interface language.
std::string restartExecutable(const std::string& path, int uiLanguage);

} // namespace travik
