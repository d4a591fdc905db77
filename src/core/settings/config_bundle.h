#pragma once

#include "core/common/expected.h"
#include "core/settings/settings_snapshot.h"
#include "core/terminal/send_list_files.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace travik::settings {

// A configuration bundle holds the settings file and the three send-list files, one after
// another, so a whole set-up travels as one text file. Texts here are UTF-8; the window turns
// them into the code page of the data files.
enum BundlePart { BundleSettings = 0, BundleAscTable = 1, BundleHexTable = 2, BundleNotes = 3 };
inline constexpr int kBundlePartCount = 4;

inline constexpr std::array<std::string_view, kBundlePartCount> kBundleFileNames = {
    kConfigFileName, terminal::kAscTableFileName, terminal::kHexTableFileName,
    terminal::kNotesFileName};

// Lines of the first three blocks, always written in full: a short or missing file cannot move
// the blocks after it. The notes block runs to the end of the bundle.
inline constexpr std::array<int, 3> kBundleBlockLines = {kConfigLineCount, terminal::kTableLines,
                                                         terminal::kTableLines};

// The text of each part's file, nullopt for a file that is not there.
using BundleTexts = std::array<std::optional<std::string>, kBundlePartCount>;

// The bundle text: each block's lines padded with empty lines or cut to the block's length, the
// notes as they are, every line ended by CR LF.
std::string BuildBundle(const BundleTexts& parts);

// The files a bundle gives back, each only when its block is whole: the bundle holds the
// block's last line, ended by its line end (a line cut short at the end of a cut bundle is no
// line). The notes are given when the bundle has any whole line past the third block and its
// last line is whole. A settings block of empty lines, as a bundle saved without a settings
// file holds, gives no settings file.
// A bundle is refused as a whole when it is too short for a settings block or when its first
// block is not a settings file of this program: another text file, or a bundle whose blocks
// have moved from their places, would otherwise be taken apart at the wrong lines.
struct BundleRefused {
    enum Reason { TooShort, NotABundle } reason = TooShort;
    int lines = 0; // whole lines the bundle has
};
Expected<BundleTexts, BundleRefused> SplitBundle(std::string_view text);

} // namespace travik::settings
