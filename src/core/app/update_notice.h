#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace travik::app {

// Where the update notice comes from, and the two addresses shown when it cannot be fetched.
inline constexpr std::string_view kUpdateNoticeAddress = "http://www.travik.example/update.txt";
inline constexpr std::string_view kMakerSiteAddress = "http://www.travik.example/";
inline constexpr std::string_view kDownloadAddress = "http://www.travik.example/download";

// Only this many bytes from the start of the notice count.
inline constexpr std::size_t kNoticeBytesRead = 1024;

// Texts for the four notice labels, UTF-8, in label order; an empty entry leaves its label as
// it is.
using NoticeLabels = std::array<std::optional<std::string>, 4>;

// The four labels of a notice body. A body of fewer than 10 bytes changes nothing. A leading
// byte-order mark selects UTF-8 or UTF-16; without one the text is GBK. Lines end in CR LF, LF
// or CR: line 0 and 2 are texts; lines 1 and 3 are web addresses, shown only when longer than
// 10 characters and beginning with "http".
NoticeLabels DecodeUpdateNotice(std::string_view body);

// The four labels when the notice could not be fetched.
NoticeLabels UnreachableNoticeLabels();

// An http or https address with a host, without blanks or control characters: what a notice
// label may open when clicked.
bool IsWebAddress(std::string_view text);

} // namespace travik::app
