/*
 * Packs the settings file and three send-list files into one CR LF text and takes it apart again.
 * The first three blocks have fixed line counts, so the block boundaries are found by counting
 * lines. The notes run to the end.
 */
#include "core/settings/config_bundle.h"

#include "core/common/text_lines.h"
#include "core/settings/config_recognition.h"

#include <algorithm>
#include <vector>

namespace travik::settings {

namespace {

// Lines beyond the source are written empty, and lines beyond count are dropped, so each block has
// exactly count lines.
void appendLines(std::string& out, const std::vector<std::string_view>& lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i < lines.size())
            out += lines[i];
        out += "\r\n";
    }
}

std::string joinLines(const std::vector<std::string_view>& lines, std::size_t first,
                      std::size_t end) {
    std::string text;
    for (std::size_t i = first; i < end; ++i) {
        text += lines[i];
        text += "\r\n";
    }
    return text;
}

} // namespace

std::string BuildBundle(const BundleTexts& parts) {
    std::string bundle;
    for (int part = 0; part < kBundlePartCount; ++part) {
        const std::string_view text = parts[part] ? std::string_view(*parts[part]) : "";
        const std::vector<std::string_view> lines = SplitLines(text);
        // The notes block takes all its lines; a missing part is treated as empty text.
        const std::size_t count =
            part < BundleNotes ? std::size_t(kBundleBlockLines[std::size_t(part)]) : lines.size();
        appendLines(bundle, lines, count);
    }
    return bundle;
}

Expected<BundleTexts, BundleRefused> SplitBundle(std::string_view text) {
    std::vector<std::string_view> lines = SplitLines(text);
    // A text without a final line end ends in a partial line; that line is dropped and counts as
    // no line.
    const bool lastLineCut = !text.empty() && text.back() != '\n' && text.back() != '\r';
    if (lastLineCut)
        lines.pop_back();
    const auto settingsEnd = std::size_t(kBundleBlockLines[BundleSettings]);
    if (lines.size() < settingsEnd)
        return unexpected(BundleRefused{BundleRefused::TooShort, int(lines.size())});
    const std::vector<std::string_view> settings(lines.begin(), lines.begin() + settingsEnd);
    // A settings block of only empty lines is what a bundle saved without a settings file holds;
    // it skips recognition.
    const bool noSettings = std::all_of(settings.begin(), settings.end(),
                                        [](std::string_view line) { return line.empty(); });
    if (!noSettings && !IsOwnConfigFile(settings))
        return unexpected(BundleRefused{BundleRefused::NotABundle, int(lines.size())});
    BundleTexts files;
    std::size_t first = 0;
    for (int part = 0; part < BundleNotes; ++part) {
        const std::size_t end = first + std::size_t(kBundleBlockLines[std::size_t(part)]);
        // A block is given only when all its lines are present. For example, 10 lines short in the
        // hex table drops that table and the notes, but keeps the blocks before it.
        if (lines.size() >= end && !(part == BundleSettings && noSettings))
            files[part] = joinLines(lines, first, end);
        first = end;
    }
    // The notes are refused when the bundle's last line was cut short.
    if (lines.size() > first && !lastLineCut)
        files[BundleNotes] = joinLines(lines, first, lines.size());
    return files;
}

} // namespace travik::settings
