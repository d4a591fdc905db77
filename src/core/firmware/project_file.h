#pragma once

#include "core/common/bounded_lines.h"
#include "core/common/expected.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travik::firmware {

// Where a toolbox project file (.rbl) keeps what a download needs: fixed lines, counted from 1
// as an editor shows them.
inline constexpr std::size_t kCommunicationHeaderLine = 19; // "[COMMUNICATION_SETUP]"
inline constexpr std::size_t kSerialPortLine = 20;          // "Serial Port= COM3, 115200"
inline constexpr std::size_t kFileInfoHeaderLine = 46;      // "[FILE_INFO]"
inline constexpr std::size_t kImagePathLine = 47;           // "C:\fw\app.mot,..."

// How far a project file is read: up to its image line, the lines before it at most 64 KiB each
// and the image line at most 32 MiB (a path and the fields beside it, with room to spare); the
// rest of the file is not read, however large it is.
inline constexpr std::size_t kMaxProjectLineBytes = 64 * 1024;
inline constexpr std::size_t kMaxImageLineBytes = 32 * 1024 * 1024;
LineLimits ProjectFileLimits();

// What a project file lacks for one of its two uses.
enum class ProjectFault {
    TooShort,          // the file ends before the line
    NoSectionHeader,   // the line before is not its section's header
    NoSerialPortEntry, // the line does not begin with "Serial Port"
    NoPort,            // the serial port entry names no port
    NoMotPath,         // the line holds no ".mot,"
};

struct ProjectProblem {
    ProjectFault fault = ProjectFault::TooShort;
    std::size_t line = 0;      // the line it concerns, from 1
    std::size_t lineCount = 0; // the lines the file has
};

struct SerialEntry {
    std::string port;                    // the text before the first ", "
    std::optional<std::string> baudText; // the text after it; none without ", "
};

// A project file as read. Its text is UTF-8 after a UTF-8 or UTF-16 byte-order mark and when
// it is valid UTF-8 as it stands; otherwise the fields keep the bytes of the 8-bit code page
// the file was written in, for the caller to decode.
struct ProjectFile {
    std::size_t lineCount = 0;
    bool utf8 = true;
    Expected<std::string, ProjectProblem> imagePath = std::string();
    Expected<SerialEntry, ProjectProblem> serial = SerialEntry();
};

ProjectFile ReadProjectFile(std::string_view bytes);

// The text's lines: a byte-order mark is taken off (UTF-16 becomes UTF-8); CR LF, LF and CR each
// end a line, and a final line end adds no empty line.
std::vector<std::string> ProjectLines(std::string_view bytes, bool* utf8 = nullptr);

// The image path of an image line: the text up to the last ".mot" that a comma follows.
std::optional<std::string> ImagePathOfLine(std::string_view line);

// The port and the baud rate text of a "Serial Port" line's value.
std::optional<SerialEntry> SerialEntryOfValue(std::string_view value);

// The name an image is sent under: the path's text after its last '\' or '/'.
std::string_view ImageFileName(std::string_view path);

// The ordinal in the serial line's rate list of a project's baud rate text, or none when the
// text is no rate of the list.
std::optional<int> ProjectBaudOrdinal(std::string_view baudText);

} // namespace travik::firmware
