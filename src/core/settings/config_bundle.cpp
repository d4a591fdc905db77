#include "core/settings/config_bundle.h"

#include "core/settings/config_lines.h"

#include <vector>

namespace travik::settings {

namespace {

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
        const std::size_t count =
            part < BundleNotes ? std::size_t(kBundleBlockLines[std::size_t(part)]) : lines.size();
        appendLines(bundle, lines, count);
    }
    return bundle;
}

Expected<BundleTexts, BundleRefused> SplitBundle(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() < std::size_t(kBundleBlockLines[0]))
        return unexpected(BundleRefused{int(lines.size())});
    BundleTexts files;
    std::size_t first = 0;
    for (int part = 0; part < BundleNotes; ++part) {
        const std::size_t end = first + std::size_t(kBundleBlockLines[std::size_t(part)]);
        if (lines.size() >= end)
            files[part] = joinLines(lines, first, end);
        first = end;
    }
    if (lines.size() > first)
        files[BundleNotes] = joinLines(lines, first, lines.size());
    return files;
}

} // namespace travik::settings
