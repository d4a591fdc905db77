#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace travik {

namespace {

// Text is encoded a chunk at a time, so that an unmappable character slows down its own chunk
// only.
constexpr qsizetype kChunk = 4096;

// Encodes character by character from `from` until past `to`, so that each unmappable
// character (a surrogate pair counting as one) becomes a single '?'. Gives where it stopped:
// `to`, or one past it when a pair straddles it.
qsizetype appendEachCharacter(QByteArray& out, QStringView text, qsizetype from, qsizetype to,
                              const char* codec) {
    qsizetype i = from;
    while (i < to) {
        const qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringEncoder one(codec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(text.mid(i, len));
        if (one.hasError() || bytes.isEmpty())
            out.append('?');
        else
            out.append(bytes);
        i += len;
    }
    return i;
}

} // namespace

const char* ansiCodePageName(int uiLanguage) {
    return uiLanguage == 2052 ? "GBK" : "windows-1252";
}

std::optional<QByteArray> encodeAnsiExactly(QStringView text, int uiLanguage) {
    QStringEncoder encoder(ansiCodePageName(uiLanguage), QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QByteArray encodeAnsi(const QString& text, int uiLanguage) {
    const char* codec = ansiCodePageName(uiLanguage);
    QByteArray out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = std::min(i + kChunk, text.size());
        // The encoder reports every substitution, and a pair cut at the chunk's end, as an
        // error; a chunk without one is what the character-by-character way would give.
        QStringEncoder chunk(codec, QStringConverter::Flag::Stateless);
        const QByteArray bytes = chunk.encode(QStringView(text).mid(i, end - i));
        if (chunk.hasError()) {
            i = appendEachCharacter(out, text, i, end, codec);
        } else {
            out.append(bytes);
            i = end;
        }
    }
    return out;
}

TextFileEncoding textFileEncodingOf(const QByteArray& bytes) {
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
        return QString::fromUtf8(bytes.mid(3));
    case TextFileEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    case TextFileEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    case TextFileEncoding::Ansi:
        break;
    }
    QStringDecoder decoder(ansiCodePageName(uiLanguage));
    return decoder.decode(bytes);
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
