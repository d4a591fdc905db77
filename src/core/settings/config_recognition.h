#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travik::settings {

// Fewer lines than this and the file is not one of ours: nothing of it is used.
constexpr int kShortestUsableConfig = 302;

// Whether the lines are a settings file of this program, known by the column its writer
// keeps: every line but the two main strings holds its value padded or cut to 15 columns and
// then its comment, so a ';' follows at most 15 characters and blanks. A file of another kind,
// a copy in another encoding or random bytes fail this on nearly every line, and such a file
// is the user's: it is neither applied nor overwritten.
bool IsOwnConfigFile(const std::vector<std::string_view>& lines);

// Why the lines are not a settings file of this program: too few of them, or the first line
// without the writer's comment column. Nothing when they are one.
struct NotOwnConfig {
    enum Kind { TooFewLines, NoCommentColumn } kind = TooFewLines;
    int line = 0; // TooFewLines: the lines there are; NoCommentColumn: the line, from 1
};
std::optional<NotOwnConfig> WhyNotOwnConfigFile(const std::vector<std::string_view>& lines);

// The reason in the interface language.
std::string NotOwnConfigReason(const NotOwnConfig& why, int uiLanguage);

} // namespace travik::settings
