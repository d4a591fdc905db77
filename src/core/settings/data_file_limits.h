#pragma once

#include "core/common/bounded_lines.h"
#include "core/terminal/main_string_limit.h"
#include "core/terminal/send_list_files.h"

#include <cstddef>

// How far the settings file and a configuration bundle are read: their lines at the longest
// the program writes them, with room for a hand edit, and nothing past the lines they have.
namespace travik::settings {

// A setting or row-type line: a value of 15 columns and its comment. The writer's longest
// is under 100 bytes; a comment edited by hand has ten times that room.
inline constexpr std::size_t kSettingLineMaxBytes = 1024;
// A main-string line holds the longest main string as it can be typed: as text, at most two
// bytes of the file a byte sent, as HEX a digit and a blank a half byte.
inline constexpr std::size_t kMainStringLineMaxBytes = 4 * terminal::kMainStringMaxBytes;
// A row's text or note: as long as the list reads one, at most four bytes a character in any
// encoding a file may have.
inline constexpr std::size_t kListLineMaxBytes = 4 * terminal::kMaxListLineLength;

// mConfig.ini: its 326 lines, each within its bound; a larger file is not the program's.
LineLimits ConfigFileLimits();

// A bundle: the settings file, the two tables of 300 rows and the notes of the 300 rows the
// list holds at most.
LineLimits BundleLimits();

// A data file as a bundle's save takes it: the settings file as above, the first 300 lines of
// a table, and the notes to the end, within what a bundle holds of them.
LineLimits BundlePartLimits(int part);

} // namespace travik::settings
