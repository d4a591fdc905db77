/*
 * Wraps the core reader of regular files for Qt: the path is encoded to local bytes, and the bytes
 * or the failure are copied into Qt types.
 */
#include "platform/regular_file.h"

#include "core/common/regular_file.h"

#include <QFile>

namespace travik {

Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path) {
    auto bytes = ReadRegularFile(QFile::encodeName(path).constData());
    if (!bytes)
        return unexpected(FileReadFailure{bytes.error().missing, bytes.error().reason});
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

} // namespace travik
