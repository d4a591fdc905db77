#pragma once

#include "core/common/expected.h"

#include <QByteArray>
#include <QString>

namespace travik {

// Replaces the file at `path` by `bytes` as a whole: they go to a temporary file beside it,
// flushed to disk, which is then renamed over the target, so a reader, a crash or a full disk
// leaves either the old file or the new one, never a part. A target that exists but may not
// be written (read-only) is left alone, as it would be where the file is opened for writing.
// Returns the number of bytes written, or why nothing was.
Expected<qint64, QString> writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace travik
