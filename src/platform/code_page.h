#pragma once

#include <QByteArray>
#include <QString>

namespace travik {

// The 8-bit code page that data files are written in, chosen by the interface language:
// GBK for Chinese (2052), windows-1252 otherwise. Characters without a mapping become '?'.
QByteArray encodeAnsi(const QString& text, int uiLanguage);

// Reads 8-bit file text: a byte-order mark selects UTF-8, UTF-16LE or UTF-16BE; without one
// the bytes are taken in the code page of the interface language.
QString decodeAnsi(const QByteArray& bytes, int uiLanguage);

} // namespace travik
