#include "platform/regular_file.h"

#include "core/common/regular_file.h"

#include <QFile>

namespace travik {

std::optional<QString> irregularFileReason(const QString& path) {
    if (const auto reason = IrregularFileReason(QFile::encodeName(path).constData()))
        return QString::fromLatin1(reason->data(), qsizetype(reason->size()));
    return std::nullopt;
}

Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path) {
    auto bytes = ReadRegularFile(QFile::encodeName(path).constData());
    if (!bytes)
        return unexpected(
            FileReadFailure{bytes.error().missing, QString::fromLocal8Bit(bytes.error().reason)});
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

} // namespace travik
