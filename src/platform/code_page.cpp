#include "platform/code_page.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace travik {

namespace {

const char* codecName(int uiLanguage) {
    return uiLanguage == 2052 ? "GBK" : "windows-1252";
}

} // namespace

QByteArray encodeAnsi(const QString& text, int uiLanguage) {
    QByteArray out;
    out.reserve(text.size());
    // Encode character by character so an unmappable one becomes a single '?'.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype len = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        QStringView piece = QStringView(text).mid(i, len);
        QStringEncoder one(codecName(uiLanguage), QStringConverter::Flag::Stateless);
        QByteArray bytes = one.encode(piece);
        if (one.hasError() || bytes.isEmpty())
            out.append('?');
        else
            out.append(bytes);
        i += len - 1;
    }
    return out;
}

QString decodeAnsi(const QByteArray& bytes, int uiLanguage) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder d(QStringConverter::Utf16LE);
        return d.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder d(QStringConverter::Utf16BE);
        return d.decode(bytes.mid(2));
    }
    QStringDecoder decoder(codecName(uiLanguage));
    return decoder.decode(bytes);
}

} // namespace travik
