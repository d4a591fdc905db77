#include "core/firmware/project_file.h"

#include "core/terminal/line_settings.h"

#include <cstdint>

namespace travik::firmware {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 text as UTF-8; a lone surrogate or an odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    const auto unit = [&](std::size_t i) -> char16_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char16_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, c >= 0xD800 && c < 0xE000 ? U'\uFFFD' : char32_t(c));
    }
    if (i < bytes.size())
        AppendUtf8(out, U'\uFFFD');
    return out;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            c = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = c << 6 | (next & 0x3F);
        }
        const char32_t smallest = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0x80;
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            return false;
        i += length;
    }
    return true;
}

Unexpected<ProjectProblem> Problem(ProjectFault fault, std::size_t line, std::size_t lineCount) {
    return unexpected(ProjectProblem{fault, line, lineCount});
}

// Line n of the file, counted from 1.
const std::string& Line(const std::vector<std::string>& lines, std::size_t n) {
    return lines[n - 1];
}

// A section header line: the name between a first and a last character, "[" and "]" as written.
bool IsSectionHeader(std::string_view line, std::string_view name) {
    return line.size() == name.size() + 2 && line.substr(1, name.size()) == name;
}

Expected<std::string, ProjectProblem> ImagePathOf(const std::vector<std::string>& lines) {
    const std::size_t count = lines.size();
    if (count < kImagePathLine)
        return Problem(ProjectFault::TooShort, kImagePathLine, count);
    const std::string& header = Line(lines, kFileInfoHeaderLine);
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
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
    } else if (bytes.starts_with(kUtf16LeBom) || bytes.starts_with(kUtf16BeBom)) {
        decoded = Utf16ToUtf8(bytes.substr(2), bytes.starts_with(kUtf16BeBom));
        bytes = decoded;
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
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::optional<std::string> ImagePathOfLine(std::string_view line) {
    const std::size_t mot = line.rfind(".mot,");
    if (mot == std::string_view::npos)
        return std::nullopt;
    return std::string(line.substr(0, mot + 4));
}

std::optional<SerialEntry> SerialEntryOfValue(std::string_view value) {
    const std::size_t pair = value.find(", ");
    SerialEntry serial;
    serial.port = std::string(TrimBlanks(value.substr(0, pair)));
    if (serial.port.empty())
        return std::nullopt;
    if (pair != std::string_view::npos)
        serial.baudText = std::string(value.substr(pair + 2));
    return serial;
}

ProjectFile ReadProjectFile(std::string_view bytes) {
    ProjectFile project;
    const std::vector<std::string> lines = ProjectLines(bytes, &project.utf8);
    project.lineCount = lines.size();
    project.imagePath = ImagePathOf(lines);
    project.serial = SerialEntryOf(lines);
    return project;
}

std::string_view ImageFileName(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<int> ProjectBaudOrdinal(std::string_view baudText) {
    const std::string_view rate = TrimBlanks(baudText);
    for (std::size_t i = 1; i < terminal::kBaudRates.size(); ++i) {
        if (terminal::kBaudRates[i] == rate)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace travik::firmware
