#pragma once

#include "core/common/expected.h"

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
    "mConfig.ini", "ASC_DATA.TXT", "HEX_DATA.TXT", "String_Note.TXT"};

// Lines of the first three blocks, always written in full: a short or missing file cannot move
// the blocks after it. The notes block runs to the end of the bundle.
inline constexpr std::array<int, 3> kBundleBlockLines = {326, 300, 300};

// The text of each part's file, nullopt for a file that is not there.
using BundleTexts = std::array<std::optional<std::string>, kBundlePartCount>;

// The bundle text: each block's lines padded with empty lines or cut to the block's length, the
// notes as they are, every line ended by CR LF.
std::string BuildBundle(const BundleTexts& parts);

// The files a bundle gives back. A block is given only when the bundle holds its last line; the
// notes when the bundle has any line past the third block.
struct BundleRefused {
    int lines = 0; // lines the bundle has, fewer than a whole settings block
};
Expected<BundleTexts, BundleRefused> SplitBundle(std::string_view text);

} // namespace travik::settings
