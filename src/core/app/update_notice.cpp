#include "core/app/update_notice.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace travik::app {

namespace {

enum class NoticeEncoding { Utf8, Utf16LE, Utf16BE, Gbk };

const char* iconvName(NoticeEncoding encoding) {
    switch (encoding) {
    case NoticeEncoding::Utf8:
        return "UTF-8";
    case NoticeEncoding::Utf16LE:
        return "UTF-16LE";
    case NoticeEncoding::Utf16BE:
        return "UTF-16BE";
    case NoticeEncoding::Gbk:
        break;
    }
    return "GBK";
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Converts to UTF-8; a byte that starts no valid character becomes U+FFFD and is skipped.
std::string toUtf8(std::string_view bytes, NoticeEncoding encoding) {
    iconv_t cd = iconv_open("UTF-8", iconvName(encoding));
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string out;
    std::vector<char> chunk(4 * bytes.size() + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* dst = chunk.data();
        std::size_t dstLeft = chunk.size();
        const std::size_t done = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(chunk.data(), static_cast<std::size_t>(dst - chunk.data()));
        if (done != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG)
            continue;
        // An invalid or cut-off character: one unit of it is replaced and skipped.
        const std::size_t unit =
            (encoding == NoticeEncoding::Utf16LE || encoding == NoticeEncoding::Utf16BE) &&
                    inLeft >= 2
                ? 2
                : 1;
        out += kReplacement;
        in += unit;
        inLeft -= unit;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// The raw bytes of each line, split on CR LF, LF or CR as units of the encoding (two bytes for
// UTF-16), so no line break hides inside a character.
std::vector<std::string_view> splitLines(std::string_view text, NoticeEncoding encoding) {
    const bool wide = encoding == NoticeEncoding::Utf16LE || encoding == NoticeEncoding::Utf16BE;
    const std::size_t unitSize = wide ? 2 : 1;
    auto unitAt = [&](std::size_t i) -> unsigned {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        if (!wide)
            return byte(i);
        return encoding == NoticeEncoding::Utf16LE ? byte(i) | (byte(i + 1) << 8)
                                                   : (byte(i) << 8) | byte(i + 1);
    };
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i + unitSize <= text.size()) {
        const unsigned unit = unitAt(i);
        if (unit != '\r' && unit != '\n') {
            i += unitSize;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += unitSize;
        if (unit == '\r' && i + unitSize <= text.size() && unitAt(i) == '\n')
            i += unitSize;
        start = i;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

bool isNoticeAddress(std::string_view line) {
    return characterCount(line) > 10 && line.starts_with("http");
}

} // namespace

NoticeLabels DecodeUpdateNotice(std::string_view body) {
    body = body.substr(0, kNoticeBytesRead);
    if (body.size() < 10)
        return {};
    NoticeEncoding encoding = NoticeEncoding::Gbk;
    std::size_t bom = 0;
    if (body.starts_with("\xEF\xBB\xBF")) {
        encoding = NoticeEncoding::Utf8;
        bom = 3;
    } else if (body.starts_with("\xFF\xFE")) {
        encoding = NoticeEncoding::Utf16LE;
        bom = 2;
    } else if (body.starts_with("\xFE\xFF")) {
        encoding = NoticeEncoding::Utf16BE;
        bom = 2;
    }
    const std::vector<std::string_view> lines = splitLines(body.substr(bom), encoding);

    NoticeLabels labels;
    for (std::size_t i = 0; i < std::min<std::size_t>(lines.size(), 4); ++i) {
        std::string text = toUtf8(lines[i], encoding);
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
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

} // namespace travik::app
