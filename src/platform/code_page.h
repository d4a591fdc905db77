#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace travik {

// The 8-bit code page that data files are written in, chosen by the interface language:
// GBK for Chinese (2052), windows-1252 otherwise. Characters without a mapping become '?'.
QByteArray encodeAnsi(const QString& text, int uiLanguage);

// The bytes of text in that code page, or nothing when a character of it has no mapping there.
std::optional<QByteArray> encodeAnsiExactly(QStringView text, int uiLanguage);

// The name of that code page, as users know it: "GBK" or "windows-1252".
const char* ansiCodePageName(int uiLanguage);

// Reads 8-bit file text: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one
// the bytes are taken in the code page of the interface language.
QString decodeAnsi(const QByteArray& bytes, int uiLanguage);

// How a text file is encoded, as its byte-order mark tells: without one, the 8-bit code page.
enum class TextFileEncoding { Ansi, Utf8, Utf16LE, Utf16BE };
TextFileEncoding textFileEncodingOf(const QByteArray& bytes);

// The bytes of a file in that encoding, with its byte-order mark.
QByteArray encodeTextFile(const QString& text, TextFileEncoding encoding, int uiLanguage);

} // namespace travik
