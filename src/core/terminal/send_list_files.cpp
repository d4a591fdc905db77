/*
 * Shapes the text of the send list's files. It splits a file into lines within the list bounds,
 * merges in lines another copy changed, and pads and stores lines ended by CR LF. It also gives
 * the default tables and notes, and the note forms used by the dialog and the file.
 */
#include "core/terminal/send_list_files.h"

#include "core/common/utf8.h"
#include "core/common/text_lines.h"

#include <algorithm>

namespace travik::terminal {

Expected<std::vector<std::string>, ListFileShapeError> SplitFileLines(std::string_view text) {
    using Kind = ListFileShapeError::Kind;
    // The lines are measured before any is kept; a list file is read only up to the line after
    // the last it may have, so the lines found are few whatever the file holds.
    const std::vector<std::string_view> views = SplitLines(text);
    const std::size_t measured = std::min(views.size(), kMaxListFileLines);
    for (std::size_t i = 0; i < measured; ++i) {
        if (Utf16Length(views[i]) > kMaxListLineLength)
            return unexpected(ListFileShapeError{Kind::LineTooLong, i + 1});
    }
    if (views.size() > kMaxListFileLines)
        return unexpected(ListFileShapeError{Kind::TooManyLines});
    return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> MergeChangedLines(const std::vector<std::string>& onDisk,
                                           const std::vector<std::string>& lastStored,
                                           const std::vector<std::string>& current) {
    const std::size_t count = std::max({onDisk.size(), lastStored.size(), current.size()});
    auto at = [](const std::vector<std::string>& lines, std::size_t i) -> const std::string& {
        static const std::string empty;
        // A line past the end of a list compares and merges as empty, and the merged list is as
        // long as the longest of the three.
        return i < lines.size() ? lines[i] : empty;
    };
    std::vector<std::string> merged;
    merged.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        merged.push_back(at(current, i) != at(lastStored, i) ? at(current, i) : at(onDisk, i));
    return merged;
}

void PadLines(std::vector<std::string>& lines, int count) {
    // Only grows: a count of 0 or less, or a longer list, leaves the lines as they are.
    if (count > 0 && lines.size() < static_cast<std::size_t>(count))
        lines.resize(static_cast<std::size_t>(count));
}

std::string StoredFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    const std::size_t last = text.find_last_not_of("\r\n");
    // Only empty lines, or none: {"", ""} gives "\r\n\r\n" and {} gives "". Otherwise {"a", "",
    // "b", ""} gives "a\r\n\r\nb\r\n", and a line of blanks counts as text.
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
    // Only spaces count as blanks here. Any other note comes back unchanged, its leading and
    // trailing blanks included.
    if (storedNote.find_first_not_of(' ') == std::string_view::npos)
        return {};
    return std::string(storedNote);
}

} // namespace travik::terminal
