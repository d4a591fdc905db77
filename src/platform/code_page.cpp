/*
 * Turns text to and from the interface language's 8-bit code page, or to and from a Unicode
 * encoding marked by a byte-order mark. Code page work goes through one CodePageConverter kept per
 * thread and code page, so repeated calls reuse it. The UTF encodings go through Qt's own
 * converters. Writing a UTF encoding puts its mark back, so a file read and then written keeps its
 * encoding.
 */
#include "platform/code_page.h"

#include "core/common/localized_text.h"
#include "platform/code_page_converter.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <optional>

namespace travik {

namespace {

// One converter a code page and thread, opened with its first use: a string sent every few
// milliseconds, or a list of 300 rows, would otherwise open the code page's converters each time.
CodePageConverter& converterFor(int uiLanguage) {
    thread_local std::array<std::optional<CodePageConverter>, 2> converters;
    // Slot 1 holds GBK and slot 0 holds windows-1252, so every language other than Chinese shares
    // one converter, just as ansiCodePageName gives them one page.
    std::optional<CodePageConverter>& converter = converters[uiLanguage == kChineseLanguage];
    // When the code page cannot be opened, the constructor throws out of emplace and the slot
    // stays empty, so the next call tries again.
    if (!converter)
        converter.emplace(uiLanguage);
    return *converter;
}

} // namespace

const char* ansiCodePageName(int uiLanguage) {
    return uiLanguage == kChineseLanguage ? "GBK" : "windows-1252";
}

std::optional<QByteArray> encodeAnsiExactly(QStringView text, int uiLanguage) {
    return converterFor(uiLanguage).encode(text);
}

QByteArray encodeAnsi(const QString& text, int uiLanguage) {
    return converterFor(uiLanguage).encodeReplacing(text);
}

TextFileEncoding textFileEncodingOf(const QByteArray& bytes) {
    // Bytes that begin with none of these marks, empty ones included, are taken as the code page.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return TextFileEncoding::Utf8;
    if (bytes.startsWith("\xFF\xFE"))
        return TextFileEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TextFileEncoding::Utf16BE;
    return TextFileEncoding::Ansi;
}

QString decodeAnsi(const QByteArray& bytes, int uiLanguage) {
    switch (textFileEncodingOf(bytes)) {
    case TextFileEncoding::Utf8:
        // The mark is cut off before decoding, so it does not show up as U+FEFF at the start of
        // the text.
        return QString::fromUtf8(bytes.mid(3));
    case TextFileEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    case TextFileEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    case TextFileEncoding::Ansi:
        break;
    }
    return converterFor(uiLanguage).decode(bytes);
}

QByteArray encodeTextFile(const QString& text, TextFileEncoding encoding, int uiLanguage) {
    switch (encoding) {
    case TextFileEncoding::Utf8:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case TextFileEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom)
            .encode(text);
    case TextFileEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)
            .encode(text);
    case TextFileEncoding::Ansi:
        break;
    }
    return encodeAnsi(text, uiLanguage);
}

} // namespace travik
