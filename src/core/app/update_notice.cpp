#include "core/app/update_notice.h"

#include "core/common/text_encoding.h"
#include "core/common/utf8.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace travik::app {

namespace {

// The raw bytes of each line, split on CR LF, LF or CR as units of the encoding (two bytes for
// UTF-16), so no line break hides inside a character.
std::vector<std::string_view> splitLines(std::string_view text, TextEncoding encoding) {
    const std::size_t unitSize = CodeUnitSize(encoding);
    auto unitAt = [&](std::size_t i) { return CodeUnitAt(text, i, encoding); };
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    // The loop never reads a partial unit, so an odd trailing byte of UTF-16 text is not read as
    // half a unit; the remainder step below keeps it with the last line.
    while (i + unitSize <= text.size()) {
        const unsigned unit = unitAt(i);
        if (unit != '\r' && unit != '\n') {
            i += unitSize;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += unitSize;
        // A CR followed by an LF is one break, so "a\r\nb" gives "a" and "b" with no empty line
        // between them.
        if (unit == '\r' && i + unitSize <= text.size() && unitAt(i) == '\n')
            i += unitSize;
        start = i;
    }
    // Text after the last break becomes the last line; a text that ends in a break adds no empty
    // line after it.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::size_t characterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (Utf8Reader reader(utf8); reader.next();)
        ++count;
    return count;
}

bool isNoticeAddress(std::string_view line) {
    // The count is of UTF-8 characters, not bytes, so only a converted line of 11 or more
    // characters can pass.
    return characterCount(line) > 10 && line.starts_with("http");
}

} // namespace

NoticeLabels DecodeUpdateNotice(std::string_view body) {
    body = body.substr(0, kNoticeBytesRead);
    // The size is checked on the raw bytes with any byte-order mark still in them.
    if (body.size() < 10)
        return {};
    const std::optional<ByteOrderMark> bom = FindByteOrderMark(body);
    // The byte-order mark's own bytes are skipped below, so they never reach the first label.
    const TextEncoding encoding = bom ? bom->encoding : TextEncoding::Gbk;
    const std::vector<std::string_view> lines =
        splitLines(body.substr(bom ? bom->length : 0), encoding);

    NoticeLabels labels;
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 4); ++i) {
        std::string text = ToUtf8(lines[i], encoding);
        // A rejected address line leaves its entry empty, and an empty entry means that label
        // keeps its current text.
        const bool addressLine = i % 2 == 1;
        if (!addressLine || isNoticeAddress(text))
            labels[i] = std::move(text);
    }
    return labels;
}

NoticeLabels UnreachableNoticeLabels() {
    return {std::string("【本站提供硬件工程师专用工具软件】"), std::string(kMakerSiteAddress),
            std::string("【本站提供硬件开发相关调试工具软件】"), std::string(kDownloadAddress)};
}

bool IsWebAddress(std::string_view text) {
    auto startsWithNoCase = [&](std::string_view prefix) {
        return text.size() >= prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    };
    std::size_t hostStart = 0;
    if (startsWithNoCase("http://"))
        hostStart = 7;
    else if (startsWithNoCase("https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart == text.size() ||
        std::string_view("/?#").find(text[hostStart]) != std::string_view::npos)
        return false;
    // The whole text is scanned, scheme included; any blank, control byte or DEL rejects it.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

} // namespace travik::app
