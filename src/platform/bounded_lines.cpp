/*
 * Adapts the core bounded line reader to Qt: the path goes down in the file system's own encoding,
 * and the bytes come back as a QByteArray.
 */
#include "platform/bounded_lines.h"

#include <QFile>

namespace travik {

Expected<QByteArray, LinesReadFailure> readBoundedLines(const QString& path,
                                                        const LineLimits& limits) {
    auto bytes = ReadBoundedLines(QFile::encodeName(path).constData(), limits);
    if (!bytes)
        return unexpected(bytes.error());
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

} // namespace travik
