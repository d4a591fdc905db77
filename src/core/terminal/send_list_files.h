#pragma once

#include "core/common/expected.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The send list's three files (ASC_DATA.TXT, HEX_DATA.TXT, String_Note.TXT) as text: one line
// per row, in row order. Encoding to and from bytes is the caller's.
namespace travik::terminal {

inline constexpr std::string_view kAscTableFileName = "ASC_DATA.TXT";
inline constexpr std::string_view kHexTableFileName = "HEX_DATA.TXT";
inline constexpr std::string_view kNotesFileName = "String_Note.TXT";

// Each table keeps at least this many lines, one for every row the list can have.
inline constexpr int kTableLines = 300;

// How far a list file is read. A line is a row's text or note, at most what the row's edit and
// the note dialog's edit hold (in UTF-16 units, as the edits count). Lines past the last row
// belong to no row and are kept as they stand, up to many times the rows a list has; a file
// beyond that, or larger than 300 of the longest lines in any of its encodings (UTF-8 takes up
// to three bytes a unit), was not written by a list and is not taken.
inline constexpr std::size_t kMaxListLineLength = 32767;
inline constexpr std::size_t kMaxListFileLines = 3000;
inline constexpr std::size_t kMaxListFileBytes = 32 * 1024 * 1024;

// Why a list file's text is not taken.
struct ListFileShapeError {
    enum class Kind { TooManyLines, LineTooLong };
    Kind kind = Kind::TooManyLines;
    std::size_t line = 0; // the first line too long, from 1
    bool operator==(const ListFileShapeError&) const = default;
};

// A file's lines, from UTF-8 text: CR LF, CR or LF ends a line; a last line without an end still
// counts, and the end of the last line makes no empty line after it. Text beyond the bounds
// above gives the first bound it breaks, found before the lines are made.
Expected<std::vector<std::string>, ListFileShapeError> SplitFileLines(std::string_view text);

// Empty lines added at the end up to `count` lines; longer lists keep every line.
void PadLines(std::vector<std::string>& lines, int count);

// The text a table or the notes are stored as: every line ended by CR LF, then the empty lines
// at the end dropped, so the text ends in one CR LF after its last non-empty line. Lines with
// nothing in them at all are stored as they are.
std::string StoredFileText(const std::vector<std::string>& lines);

// The lines to store when another copy of the program may have changed the file since this one
// last read or wrote it (`lastStored`): the lines this copy changed since then (where `current`
// differs from `lastStored`) as this copy has them, every other line as the file holds it now.
// A line missing from a list is an empty line.
std::vector<std::string> MergeChangedLines(const std::vector<std::string>& onDisk,
                                           const std::vector<std::string>& lastStored,
                                           const std::vector<std::string>& current);

// Line n holds "Edit" and n, for n = 1 to 300.
std::vector<std::string> DefaultAscTable();
// Line n holds n - 1 as HEX text: "00 " to "FF ", then two bytes high first ("01 00 ").
std::vector<std::string> DefaultHexTable();
// `rowCount` lines, line n holding "String", n and " Note".
std::vector<std::string> DefaultNotes(int rowCount);

// A note without its line breaks: a break stored in the notes file would move every later
// note to the wrong row.
std::string NoteWithoutBreaks(std::string_view note);
// An empty note is stored as one blank.
inline constexpr std::string_view kEmptyNote = " ";
// A stored note as the dialog shows it: nothing for a note that is only blanks.
std::string EditedNote(std::string_view storedNote);

} // namespace travik::terminal
