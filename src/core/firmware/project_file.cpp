/*
 * Reads the two things a download takes from a project file: the image path and the serial port
 * entry. ProjectLines decodes the bytes by their byte-order mark and splits them into lines.
 * ReadProjectFile then looks for each item at its fixed line on its own, so one can succeed while
 * the other fails with a ProjectProblem. The public helpers split those values further, and
 * ProjectBaudOrdinal matches a rate against the serial line's rate list.
 */
#include "core/firmware/project_file.h"

#include "core/common/text_encoding.h"
#include "core/terminal/line_settings.h"

namespace travik::firmware {

namespace {

Unexpected<ProjectProblem> Problem(ProjectFault fault, std::size_t line, std::size_t lineCount) {
    return unexpected(ProjectProblem{fault, line, lineCount});
}

// Line n of the file, counted from 1.
const std::string& Line(const std::vector<std::string>& lines, std::size_t n) {
    // n must be from 1 to lines.size(); the callers check the count before they call.
    return lines[n - 1];
}

// A section header line: the name between a first and a last character, "[" and "]" as written.
bool IsSectionHeader(std::string_view line, std::string_view name) {
    // Only the length and the name are compared, not the bracket characters; for example, a
    // 21-character line with COMMUNICATION_SETUP at columns 2 to 20 matches.
    return line.size() == name.size() + 2 && line.substr(1, name.size()) == name;
}

Expected<std::string, ProjectProblem> ImagePathOf(const std::vector<std::string>& lines) {
    const std::size_t count = lines.size();
    // The image line comes after its header, so this one count check covers both lines.
    if (count < kImagePathLine)
        return Problem(ProjectFault::TooShort, kImagePathLine, count);
    const std::string& header = Line(lines, kFileInfoHeaderLine);
    // Unlike the communication header, this one only needs FILE_INFO after its first character;
    // anything may follow it.
    if (header.size() < 10 || header.compare(1, 9, "FILE_INFO") != 0)
        return Problem(ProjectFault::NoSectionHeader, kFileInfoHeaderLine, count);
    std::optional<std::string> path = ImagePathOfLine(Line(lines, kImagePathLine));
    if (!path)
        return Problem(ProjectFault::NoMotPath, kImagePathLine, count);
    return std::move(*path);
}

Expected<SerialEntry, ProjectProblem> SerialEntryOf(const std::vector<std::string>& lines) {
    const std::size_t count = lines.size();
    if (count < kSerialPortLine)
        return Problem(ProjectFault::TooShort, kSerialPortLine, count);
    if (!IsSectionHeader(Line(lines, kCommunicationHeaderLine), "COMMUNICATION_SETUP"))
        return Problem(ProjectFault::NoSectionHeader, kCommunicationHeaderLine, count);
    const std::string_view entry = Line(lines, kSerialPortLine);
    if (!entry.starts_with("Serial Port"))
        return Problem(ProjectFault::NoSerialPortEntry, kSerialPortLine, count);
    // Two characters after the name (such as "= ") separate it from the value.
    constexpr std::size_t kValueColumn = 13;
    // A value of 13 characters or fewer becomes empty and so yields NoPort. For example, "Serial
    // Port= COM3, 115200" gives "COM3, 115200".
    std::optional<SerialEntry> serial =
        SerialEntryOfValue(entry.size() > kValueColumn ? entry.substr(kValueColumn) : "");
    if (!serial)
        return Problem(ProjectFault::NoPort, kSerialPortLine, count);
    return std::move(*serial);
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::vector<std::string> ProjectLines(std::string_view bytes, bool* utf8) {
    std::string decoded;
    bool isUtf8 = true;
    // After a byte-order mark the text counts as UTF-8: UTF-16 is converted and any other mark is
    // only removed. Without a mark the bytes themselves are tested.
    if (const std::optional<ByteOrderMark> bom = FindByteOrderMark(bytes)) {
        bytes.remove_prefix(bom->length);
        if (IsUtf16(bom->encoding)) {
            decoded = ToUtf8(bytes, bom->encoding);
            // bytes now views decoded, which lives until the function returns, past the last use
            // of bytes.
            bytes = decoded;
        }
    } else {
        isUtf8 = IsUtf8(bytes);
    }
    if (utf8)
        *utf8 = isUtf8;

    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // CR LF is one line end, and a lone CR or LF each ends a line too, so a, CR, CR, b gives
        // the lines a, an empty line and b.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text after the last line end becomes the last line; a final line end adds no empty line.
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::optional<std::string> ImagePathOfLine(std::string_view line) {
    // The last ".mot," wins, and the path keeps ".mot" but drops the comma; for example,
    // C:\fw\app.mot,1,2 gives C:\fw\app.mot.
    const std::size_t mot = line.rfind(".mot,");
    if (mot == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(0, mot + 4));
}

std::optional<SerialEntry> SerialEntryOfValue(std::string_view value) {
    // Without ", ", substr takes the whole value as the port and baudText stays empty; only the
    // port is trimmed here.
    const std::size_t pair = value.find(", ");
    SerialEntry serial;
    serial.port = std::string(TrimBlanks(value.substr(0, pair)));
    if (serial.port.empty())
        return std::nullopt;
    if (pair != std::string_view::npos)
        serial.baudText = std::string(value.substr(pair + 2));
    return serial;
}

LineLimits ProjectFileLimits() {
    // The file has no size cap; reading stops at the image line, the only line allowed to be long.
    return {.maxFileBytes = std::nullopt,
            .maxLines = kImagePathLine,
            .maxLineBytes = [](std::size_t line) {
                return line == kImagePathLine ? kMaxImageLineBytes : kMaxProjectLineBytes;
            }};
}

ProjectFile ReadProjectFile(std::string_view bytes) {
    ProjectFile project;
    const std::vector<std::string> lines = ProjectLines(bytes, &project.utf8);
    project.lineCount = lines.size();
    // Both lookups always run, so each keeps its own result or problem.
    project.imagePath = ImagePathOf(lines);
    project.serial = SerialEntryOf(lines);
    return project;
}

std::string_view ImageFileName(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    // Either separator counts, whichever comes last.
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<int> ProjectBaudOrdinal(std::string_view baudText) {
    const std::string_view rate = TrimBlanks(baudText);
    // Entry 0 of the rate list is never compared, so ordinals start at 1.
    for (std::size_t i = 1; i < terminal::kBaudRates.size(); ++i) {
        if (terminal::kBaudRates[i] == rate)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace travik::firmware
