#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <iconv.h>
#include <optional>

namespace travik {

// The 8-bit code page of the interface language, as Windows has it: code page 936 (GBK) for
// Chinese (2052), 1252 (windows-1252) otherwise. glibc's iconv does the work; what Windows maps
// and glibc does not (936: the Private Use cells and 0xFF; 1252: the five bytes it leaves empty)
// is mapped here. Stateless: every call starts afresh. Not for use by two threads at once.
class CodePageConverter {
public:
    // Throws std::runtime_error, in the interface language's words, when glibc has no converter
    // for the code page (its gconv modules are missing).
    explicit CodePageConverter(int uiLanguage);
    ~CodePageConverter();
    CodePageConverter(CodePageConverter&& other) noexcept;
    CodePageConverter& operator=(CodePageConverter&& other) noexcept;
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // A lead byte followed by a byte that cannot trail it gives U+FFFD, and that byte is read
    // again on its own; a lead byte that ends the bytes gives nothing.
    QString decode(QByteArrayView bytes);
    // Nothing when a character has no mapping.
    std::optional<QByteArray> encode(QStringView text);
    // '?' for each character without a mapping; a high surrogate takes the unit after it along.
    QByteArray encodeReplacing(QStringView text);

private:
    bool encodeInto(QByteArray& out, QStringView text, bool replace);

    bool chinese_ = false;
    iconv_t toUnicode_ = iconv_t(-1);
    iconv_t fromUnicode_ = iconv_t(-1);
};

} // namespace travik
