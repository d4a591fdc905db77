#pragma once

#include "core/common/expected.h"
#include "core/common/regular_file.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace travik {

// A text file of a known shape, read by its lines only as far as that shape holds: a file
// larger than the shape can be is refused by its size before any of it is read, a line longer
// than its place holds stops the read there, and the lines after the last one the shape has
// are not read at all.
struct LineLimits {
    // The most the whole file may hold; nothing: the file is not bounded as a whole.
    std::optional<std::uint64_t> maxFileBytes;
    // The lines read; the rest of the file is left unread.
    std::size_t maxLines = std::numeric_limits<std::size_t>::max();
    // The most bytes line n (from 1) may hold, its line end not counted; nothing: the lines are
    // not bounded one by one.
    std::function<std::size_t(std::size_t line)> maxLineBytes;
};

struct LinesReadFailure {
    enum Kind { Open, TooLarge, LineTooLong } kind = Open;
    FileOpenFailure open;        // Open: the file could not be opened or read
    std::uint64_t fileBytes = 0; // TooLarge: the file's size (or what was read of it)
    std::uint64_t maxFileBytes = 0;
    std::size_t line = 0; // LineTooLong: the line, from 1
    std::size_t maxLineBytes = 0;

    bool missing() const { return kind == Open && open.missing; }
};

// The bytes of the file's first `maxLines` lines, line ends included (the whole file when it
// has fewer). Lines end at CR LF, CR or LF; a byte-order mark of UTF-16 makes the file's
// characters two bytes wide, so its line ends are found where they are and not in the
// middle of a character.
Expected<std::string, LinesReadFailure> ReadBoundedLines(const char* path,
                                                         const LineLimits& limits);

// Why the file was not read, in the interface language; the system's reasons in its words.
std::string LinesReadReason(const LinesReadFailure& failure, int uiLanguage);

} // namespace travik
