#include "core/terminal/send_list_files.h"

#include "core/settings/config_lines.h"

#include <algorithm>

namespace travik::terminal {

std::vector<std::string> SplitFileLines(std::string_view text) {
    const auto views = settings::SplitLines(text);
    return {views.begin(), views.end()};
}

void PadLines(std::vector<std::string>& lines, int count) {
    if (count > 0 && lines.size() < static_cast<std::size_t>(count))
        lines.resize(static_cast<std::size_t>(count));
}

std::string StoredFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    const std::size_t last = text.find_last_not_of("\r\n");
    if (last == std::string::npos)
        return text;
    text.erase(last + 1);
    return text + "\r\n";
}

std::vector<std::string> DefaultAscTable() {
    std::vector<std::string> lines;
    for (int n = 1; n <= kTableLines; ++n)
        lines.push_back("Edit" + std::to_string(n));
    return lines;
}

std::vector<std::string> DefaultHexTable() {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    auto byte = [&](int value) {
        return std::string{kHexDigits[(value >> 4) & 0xF], kHexDigits[value & 0xF], ' '};
    };
    std::vector<std::string> lines;
    for (int v = 0; v < kTableLines; ++v)
        lines.push_back(v < 256 ? byte(v) : byte((v >> 8) & 0xF) + byte(v & 0xFF));
    return lines;
}

std::vector<std::string> DefaultNotes(int rowCount) {
    std::vector<std::string> lines;
    for (int n = 1; n <= rowCount; ++n)
        lines.push_back("String" + std::to_string(n) + " Note");
    return lines;
}

std::string NoteWithoutBreaks(std::string_view note) {
    std::string kept;
    std::copy_if(note.begin(), note.end(), std::back_inserter(kept),
                 [](char c) { return c != '\r' && c != '\n'; });
    return kept;
}

std::string EditedNote(std::string_view storedNote) {
    if (storedNote.find_first_not_of(' ') == std::string_view::npos)
        return {};
    return std::string(storedNote);
}

} // namespace travik::terminal
