/*
 * Turns file names into YModem header bytes and back; a received name is tried as strict UTF-8
 * first, and the interface language's code page is used only when that decode reports an error.
 */
#include "transfer/wire_file_name.h"

#include "platform/code_page.h"

#include <QFile>
#include <QStringDecoder>

namespace travik {

QByteArray fileNameForWire(const QString& name) {
    return QFile::encodeName(name);
}

QString fileNameFromWire(const std::string& bytes, int uiLanguage) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return text;
    return decodeAnsi(raw, uiLanguage);
}

} // namespace travik
