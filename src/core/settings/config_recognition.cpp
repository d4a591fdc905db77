#include "core/settings/config_recognition.h"

#include "core/settings/settings_snapshot.h"

#include <algorithm>

namespace travik::settings {

namespace {

constexpr std::size_t kValueColumns = 15;

// A hand-edited line may carry more blanks before its comment than the writer puts there.
bool holdsCommentColumn(std::string_view line) {
    const std::size_t comment = line.find(';');
    if (comment == std::string_view::npos)
        return false;
    std::string_view value = line.substr(0, comment);
    value = value.substr(0, value.find_last_not_of(' ') + 1);
    // UTF-8 continuation bytes belong to the character before them.
    const auto characters = std::count_if(value.begin(), value.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return static_cast<std::size_t>(characters) <= kValueColumns;
}

} // namespace

bool IsOwnConfigFile(const std::vector<std::string_view>& lines) {
    if (lines.size() < static_cast<std::size_t>(kShortestUsableConfig))
        return false;
    const std::size_t used = std::min(lines.size(), static_cast<std::size_t>(kConfigLineCount));
    for (std::size_t index = 0; index < used; ++index) {
        const int line = static_cast<int>(index) + 1;
        if (line == kMainStringAscLine || line == kMainStringHexLine)
            continue;
        if (!holdsCommentColumn(lines[index]))
            return false;
    }
    return true;
}

} // namespace travik::settings
