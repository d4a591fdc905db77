/*
 * Checks DecodeUpdateNotice, which reads at most the first 1024 bytes of a notice body. It decodes
 * them as UTF-8 or UTF-16LE after a byte-order mark, or else as GBK, then fills four labels from
 * the lines in the order text, address, text, address. An address line fills its label only when
 * it is taken for a web address, and a body shorter than 10 bytes fills none. The last tests cover
 * the labels for an unreachable server and IsWebAddress on its own.
 */
#include "core/app/update_notice.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace travik::app;

using Labels = NoticeLabels;
// A label given as nullopt is one the notice leaves unset.
const std::nullopt_t keep = std::nullopt;

// Widens each ASCII byte into a little-endian 16-bit unit, so "Hi" becomes 'H', 0, 'i', 0; it is
// only right for ASCII input.
std::string utf16le(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(UpdateNotice, NoticesDecodeIntoTheFourLabels) {
    const std::string address = "https://www.travik.example/download";
    const struct {
        const char* what;
        std::string body;
        Labels labels;
    } cases[] = {
        {"UTF-8 with byte-order mark, four lines",
         "\xEF\xBB\xBF新版本 2.0\r\n" + address + "\r\n更新说明\r\n" + address + "\r\n",
         {"新版本 2.0", address, "更新说明", address}},
        {"GBK without byte-order mark",
         "\xD0\xC2\xB0\xE6\xB1\xBE\r\n" + address + "\n\xB8\xFC\xD0\xC2\n" + address,
         {"新版本", address, "更新", address}},
        {"UTF-16LE with byte-order mark",
         "\xFF\xFE" + utf16le("Hello\r\n" + address + "\r\nWorld\r\n" + address),
         {"Hello", address, "World", address}},
        {"only two lines",
         "Notice text\r\n" + address + "\r\n",
         {"Notice text", address, keep, keep}},
        {"line ends CR, LF and CR LF",
         "a\rhttp://b.example\nc\r\nhttp://d.example",
         {"a", "http://b.example", "c", "http://d.example"}},
        {"addresses in capitals",
         "text\r\nHTTPS://WWW.TRAVIK.EXAMPLE\r\ntext\r\nHttp://x.example/a",
         {"text", keep, "text", keep}},
        {"addresses of exactly 10 and of 11 characters",
         "0123456789\r\nhttp://a.b\r\n\r\nhttp://a.bc",
         {"0123456789", keep, "", "http://a.bc"}},
        {"a text in place of an address",
         "text\r\nwww.travik.example/download\r\ntext\r\n",
         {"text", keep, "text", keep}},
        {"exactly 10 bytes, one line", "0123456789", {"0123456789", keep, keep, keep}},
        {"9 bytes", "012345678", {keep, keep, keep, keep}},
        {"3 bytes", "abc", {keep, keep, keep, keep}},
        {"5 lines: the fifth is ignored",
         "a\r\nhttp://b.example\r\nc\r\nhttp://d.example\r\ne",
         {"a", "http://b.example", "c", "http://d.example"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeUpdateNotice(c.body), c.labels) << c.what;
}

TEST(UpdateNotice, OnlyTheFirst1024BytesCount) {
    const std::string first(1020, 'a');
    // 1020 bytes of text and the CR LF leave 2 of the 1024 bytes for the second line.
    const std::string body = first + "\r\nhttp://www.travik.example/far/beyond\r\nthird\r\n";
    // The address line is cut to "ht" by the limit, and no third line is reached.
    EXPECT_EQ(DecodeUpdateNotice(body), (Labels{first, keep, keep, keep}));

    const std::string longAddress = "http://www.travik.example/" + std::string(2000, 'x');
    const Labels labels = DecodeUpdateNotice("t\r\n" + longAddress);
    // The first line and its CR LF take 3 bytes, so the address keeps its first 1021 characters
    // and, still a web address, fills its label.
    EXPECT_EQ(labels[1], longAddress.substr(0, 1024 - 3));
}

TEST(UpdateNotice, BytesThatAreNoCharacterBecomeReplacementCharacters) {
    // A lone UTF-8 continuation byte and a GBK lead byte cut off by the line end.
    EXPECT_EQ(DecodeUpdateNotice("\xEF\xBB\xBF"
                                 "ab\x80"
                                 "cdefgh")[0],
              "ab\xEF\xBF\xBD"
              "cdefgh");
    EXPECT_EQ(DecodeUpdateNotice("abcdefgh\xB8\r\nx")[0], "abcdefgh\xEF\xBF\xBD");
}

TEST(UpdateNotice, AnUnreachableServerGivesTheFourDefaultTexts) {
    // The fallback labels pair two fixed texts with kMakerSiteAddress and kDownloadAddress, in the
    // same text, address order as a decoded notice.
    EXPECT_EQ(UnreachableNoticeLabels(),
              (Labels{"【本站提供硬件工程师专用工具软件】", std::string(kMakerSiteAddress),
                      "【本站提供硬件开发相关调试工具软件】", std::string(kDownloadAddress)}));
    EXPECT_TRUE(IsWebAddress(kMakerSiteAddress));
    EXPECT_TRUE(IsWebAddress(kDownloadAddress));
}

TEST(UpdateNotice, OnlyHttpAndHttpsAddressesAreWebAddresses) {
    // Only http and https count, in any case, and only with a host right after the two slashes
    // that holds no space or tab; a path, an empty text or another scheme is refused.
    const std::pair<const char*, bool> cases[] = {
        {"http://www.travik.example/", true},
        {"https://a", true},
        {"HTTPS://WWW.TRAVIK.EXAMPLE/X?Y#Z", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"https://?q", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://www.travik.example/", false},
        {"/usr/bin/xterm", false},
        {"http://a b", false},
        {"http://a\tb", false},
        {"【本站提供硬件工程师专用工具软件】", false},
        {"", false},
    };
    for (const auto& [text, web] : cases)
        EXPECT_EQ(IsWebAddress(text), web) << text;
}

} // namespace
