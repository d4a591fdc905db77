#include "platform/code_page_converter.h"

#include "core/common/gbk_cells.h"
#include "core/common/localized_text.h"
#include "core/common/system_error_text.h"
#include "platform/code_page.h"

#include <QSysInfo>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace travik {

namespace {

// QString's own units, so that text goes to iconv and back without a copy.
constexpr const char* kUtf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

constexpr char16_t kReplacement = 0xFFFD;

// The bytes windows-1252 leaves empty; Windows reads each as the C1 control of its value.
bool isEmptyIn1252(char16_t c) {
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

iconv_t openConverter(const char* to, const char* from, int uiLanguage) {
    const iconv_t converter = iconv_open(to, from);
    if (converter != iconv_t(-1))
        return converter;
    // Debian's libc6 ships the GBK and CP1252 gconv modules with the C library itself, so only
    // a system stripped of them gets here; the text that needed them is then not converted at all.
    const std::string reason = SystemErrorText(errno, uiLanguage);
    const std::string page = ansiCodePageName(uiLanguage);
    throw std::runtime_error(uiLanguage == kChineseLanguage
                                 ? "无法使用代码页 " + page + "（iconv：" + reason + "）"
                                 : "The code page " + page + " cannot be used (iconv: " + reason +
                                       ")");
}

// What Windows reads where glibc stops at `bytes`: the unit and how many bytes it takes.
std::pair<char16_t, std::size_t> decodeWindowsOnly(const std::uint8_t* bytes, std::size_t left,
                                                   bool chinese) {
    const std::uint8_t b = bytes[0];
    if (!chinese)
        return {isEmptyIn1252(b) ? char16_t(b) : kReplacement, 1};
    if (b == 0x80)
        return {u'\u20AC', 1};
    if (b == 0xFF)
        return {u'\uF8F5', 1};
    if (IsGbkLeadByte(b) && left >= 2 && IsGbkTrailByte(bytes[1]))
        return {gbkPrivateUseOf(b, bytes[1]).value_or(kReplacement), 2};
    return {kReplacement, 1};
}

// Writes what Windows maps c to where glibc has no mapping; gives the bytes written, 0 for none.
std::size_t encodeWindowsOnly(char16_t c, char* to, bool chinese) {
    if (!chinese) {
        if (!isEmptyIn1252(c))
            return 0;
        to[0] = char(c);
        return 1;
    }
    if (c == u'\u20AC' || c == u'\uF8F5') {
        to[0] = c == u'\u20AC' ? '\x80' : '\xFF';
        return 1;
    }
    const std::optional<std::uint16_t> cell = gbkCellOfPrivateUse(c);
    if (!cell)
        return 0;
    to[0] = char(*cell >> 8);
    to[1] = char(*cell & 0xFF);
    return 2;
}

} // namespace

CodePageConverter::CodePageConverter(int uiLanguage) : chinese_(uiLanguage == kChineseLanguage) {
    const char* page = ansiCodePageName(uiLanguage);
    toUnicode_ = openConverter(kUtf16, page, uiLanguage);
    try {
        fromUnicode_ = openConverter(page, kUtf16, uiLanguage);
    } catch (...) {
        iconv_close(toUnicode_);
        throw;
    }
}

CodePageConverter::~CodePageConverter() {
    if (toUnicode_ != iconv_t(-1))
        iconv_close(toUnicode_);
    if (fromUnicode_ != iconv_t(-1))
        iconv_close(fromUnicode_);
}

CodePageConverter::CodePageConverter(CodePageConverter&& other) noexcept
    : chinese_(other.chinese_), toUnicode_(std::exchange(other.toUnicode_, iconv_t(-1))),
      fromUnicode_(std::exchange(other.fromUnicode_, iconv_t(-1))) {}

CodePageConverter& CodePageConverter::operator=(CodePageConverter&& other) noexcept {
    std::swap(chinese_, other.chinese_);
    std::swap(toUnicode_, other.toUnicode_);
    std::swap(fromUnicode_, other.fromUnicode_);
    return *this;
}

QString CodePageConverter::decode(QByteArrayView bytes) {
    // Both code pages map into the Basic Multilingual Plane, and what glibc stops at takes a
    // byte or two: a byte gives one unit at most.
    QString out(bytes.size(), Qt::Uninitialized);
    // iconv's signature wants a mutable input; it never writes there.
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = std::size_t(bytes.size());
    char* to = reinterpret_cast<char*>(out.data());
    std::size_t toLeft = std::size_t(out.size()) * sizeof(char16_t);
    iconv(toUnicode_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(toUnicode_, &in, &inLeft, &to, &toLeft) == std::size_t(-1)) {
        // EINVAL: a lead byte ends the bytes, and gives nothing (as Windows' converter does
        // when it is not told that no more bytes follow).
        if (errno != EILSEQ)
            break;
        const auto [unit, used] =
            decodeWindowsOnly(reinterpret_cast<const std::uint8_t*>(in), inLeft, chinese_);
        std::memcpy(to, &unit, sizeof unit);
        to += sizeof unit;
        toLeft -= sizeof unit;
        in += used;
        inLeft -= used;
    }
    out.truncate(qsizetype(to - reinterpret_cast<char*>(out.data())) / qsizetype(sizeof(char16_t)));
    return out;
}

bool CodePageConverter::encodeInto(QByteArray& out, QStringView text, bool replace) {
    // Two bytes a unit at most: no character of either code page takes more than two, and
    // glibc writes nothing for a pair of units it has no mapping for.
    out.resize(text.size() * 2);
    const char* const first = reinterpret_cast<const char*>(text.utf16());
    // iconv's signature wants a mutable input; it never writes there.
    char* in = const_cast<char*>(first);
    std::size_t inLeft = std::size_t(text.size()) * sizeof(char16_t);
    char* to = out.data();
    std::size_t toLeft = std::size_t(out.size());
    iconv(fromUnicode_, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(fromUnicode_, &in, &inLeft, &to, &toLeft) == std::size_t(-1)) {
        // EILSEQ: no mapping, or a surrogate without its other half; EINVAL: a high surrogate
        // ends the text. Either way the character at `in` is not one glibc can write.
        const qsizetype at = qsizetype(in - first) / qsizetype(sizeof(char16_t));
        const qsizetype units = text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        std::size_t written = units == 1 ? encodeWindowsOnly(text[at].unicode(), to, chinese_) : 0;
        if (written == 0) {
            if (!replace)
                return false;
            *to = '?';
            written = 1;
        }
        to += written;
        toLeft -= written;
        in += units * qsizetype(sizeof(char16_t));
        inLeft -= std::size_t(units) * sizeof(char16_t);
    }
    out.truncate(to - out.data());
    return true;
}

std::optional<QByteArray> CodePageConverter::encode(QStringView text) {
    QByteArray out;
    if (!encodeInto(out, text, false))
        return std::nullopt;
    return out;
}

QByteArray CodePageConverter::encodeReplacing(QStringView text) {
    QByteArray out;
    // Replacing, every character is written: the encoding cannot come out incomplete.
    [[maybe_unused]] const bool whole = encodeInto(out, text, true);
    return out;
}

} // namespace travik
