/*
 * Decides whether lines are a settings file this program wrote. It needs enough lines, and every
 * setting line up to the config length must hold a short value before a ';' comment.
 * WhyNotOwnConfigFile gives the first reason found, which NotOwnConfigReason turns into a message.
 */
#include "core/settings/config_recognition.h"

#include "core/common/localized_text.h"
#include "core/settings/settings_snapshot.h"

#include <algorithm>

namespace travik::settings {

namespace {

// A value wider than 15 characters before its comment means the line is not a setting line.
constexpr std::size_t kValueColumns = 15;

constexpr LocalizedText kTooFewLines{"不是设置文件: 只有 ", "not a settings file: it has "};
constexpr LocalizedText kTooFewLinesEnd{" 行, 至少需要 302 行", " lines, fewer than 302"};
constexpr LocalizedText kNoCommentColumn{"不是设置文件: 第 ", "not a settings file: line "};
constexpr LocalizedText kNoCommentColumnEnd{" 行不是设置行的格式 (值与注释)",
                                            " is not a setting line (a value and its comment)"};

// A hand-edited line may carry more blanks before its comment than the writer puts there.
bool holdsCommentColumn(std::string_view line) {
    const std::size_t comment = line.find(';');
    if (comment == std::string_view::npos)
        return false;
    // Trailing blanks are trimmed. For an all-blank value find_last_not_of gives npos, and npos +
    // 1 wraps to 0, leaving an empty value, which passes.
    std::string_view value = line.substr(0, comment);
    value = value.substr(0, value.find_last_not_of(' ') + 1);
    // UTF-8 continuation bytes belong to the character before them.
    const auto characters = std::count_if(value.begin(), value.end(), [](char byte) {
        // Counting only bytes that are not 10xxxxxx counts characters, so a three-byte CJK
        // character counts once.
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
    return static_cast<std::size_t>(characters) <= kValueColumns;
}

} // namespace

bool IsOwnConfigFile(const std::vector<std::string_view>& lines) {
    return !WhyNotOwnConfigFile(lines);
}

std::optional<NotOwnConfig> WhyNotOwnConfigFile(const std::vector<std::string_view>& lines) {
    // Here line carries the number of lines the text has, not a line number.
    if (lines.size() < static_cast<std::size_t>(kShortestUsableConfig))
        return NotOwnConfig{NotOwnConfig::TooFewLines, static_cast<int>(lines.size())};
    // Lines past the config length are not checked.
    const std::size_t used = std::min(lines.size(), static_cast<std::size_t>(kConfigLineCount));
    for (std::size_t index = 0; index < used; ++index) {
        const int line = static_cast<int>(index) + 1;
        // The two main string lines hold free text without a comment column.
        if (line == kMainStringAscLine || line == kMainStringHexLine)
            continue;
        if (!holdsCommentColumn(lines[index]))
            return NotOwnConfig{NotOwnConfig::NoCommentColumn, line};
    }
    return std::nullopt;
}

// The message is a prefix, the number, then a suffix, both picked by the kind; the number is a
// line count or a line number accordingly.
std::string NotOwnConfigReason(const NotOwnConfig& why, int uiLanguage) {
    const LocalizedText& before =
        why.kind == NotOwnConfig::TooFewLines ? kTooFewLines : kNoCommentColumn;
    const LocalizedText& after =
        why.kind == NotOwnConfig::TooFewLines ? kTooFewLinesEnd : kNoCommentColumnEnd;
    return std::string(before.in(uiLanguage)) + std::to_string(why.line) +
           std::string(after.in(uiLanguage));
}

} // namespace travik::settings
