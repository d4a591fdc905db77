#pragma once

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

// A file's lines: CR LF, CR or LF ends a line; a last line without an end still counts, and
// the end of the last line makes no empty line after it.
std::vector<std::string> SplitFileLines(std::string_view text);

// Empty lines added at the end up to `count` lines; longer lists keep every line.
void PadLines(std::vector<std::string>& lines, int count);

// The text a table or the notes are stored as: every line ended by CR LF, then the empty lines
// at the end dropped, so the text ends in one CR LF after its last non-empty line. Lines with
// nothing in them at all are stored as they are.
std::string StoredFileText(const std::vector<std::string>& lines);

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
