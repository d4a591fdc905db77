/*
 * Derives read bounds from the header's byte caps. Each settings line gets its own cap plus room
 * for a line end, and the file's total is their sum. A list block is kRowsHeld lines at the list
 * cap each. Bundle limits stack three such blocks on top of the settings file.
 */
#include "core/settings/data_file_limits.h"

#include "core/settings/config_bundle.h"
#include "core/settings/settings_snapshot.h"

#include <cstdint>

namespace travik::settings {

namespace {

// Room for a line's end in any encoding the files may have (CR LF in UTF-16).
constexpr std::uint64_t kLineEndBytes = 4;

// The rows a list holds at most, a line of each table each.
constexpr std::uint64_t kRowsHeld = terminal::kTableLines;

// Only the two main-string lines get the larger cap; every other line, row-type lines included,
// gets kSettingLineMaxBytes.
std::size_t configLineMax(std::size_t line) {
    return line == kMainStringAscLine || line == kMainStringHexLine ? kMainStringLineMaxBytes
                                                                    : kSettingLineMaxBytes;
}

std::uint64_t configFileMax() {
    std::uint64_t total = 0;
    for (std::size_t line = 1; line <= std::size_t(kConfigLineCount); ++line)
        total += configLineMax(line) + kLineEndBytes;
    return total;
}

constexpr std::uint64_t kListBlockMax = kRowsHeld * (kListLineMaxBytes + kLineEndBytes);

} // namespace

LineLimits ConfigFileLimits() {
    return {configFileMax(), std::size_t(kConfigLineCount), configLineMax};
}

LineLimits BundleLimits() {
    const auto settingsEnd = std::size_t(kBundleBlockLines[BundleSettings]);
    // Lines up to the end of the settings block take the settings file's per-line caps, and every
    // later line takes the list cap; the line count is left at LineLimits' default.
    return {configFileMax() + 3 * kListBlockMax, LineLimits{}.maxLines,
            [settingsEnd](std::size_t line) {
                return line <= settingsEnd ? configLineMax(line) : kListLineMaxBytes;
            }};
}

LineLimits BundlePartLimits(int part) {
    const auto list = [](std::size_t) { return kListLineMaxBytes; };
    switch (part) {
    case BundleSettings:
        return ConfigFileLimits();
    case BundleNotes:
        return {kListBlockMax, LineLimits{}.maxLines, list};
    default:
        // Table parts have no byte total, only their own block's line count, and the list cap on
        // each line.
        return {std::nullopt, std::size_t(kBundleBlockLines[std::size_t(part)]), list};
    }
}

} // namespace travik::settings
