#pragma once

#include "core/common/expected.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace travik {

// Replaces the file at `path` by `bytes` as a whole: they go to a temporary file beside it,
// flushed to disk, which is then renamed over the target, so a reader, a crash or a full disk
// leaves either the old file or the new one, never a part. A target that exists but may not
// be written (read-only) is left alone, as it would be where the file is opened for writing.
// Returns the number of bytes written, or why nothing was, in the interface language.
Expected<qint64, QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                              int uiLanguage);

struct FileContents {
    QString path;
    QByteArray bytes;
};

struct FileWriteFailure {
    QString path;
    QString reason;
};

// Replaces several files as one change: every file is written in full beside its target
// first, and only when all of them were written are they renamed over their targets. A file
// that cannot be written leaves every target as it was. Renames do not fail for files that
// could be written in their own directory, short of the disk itself failing; should one fail,
// the files before it are already replaced and the failure names the file. The reason is in the
// interface language.
Expected<void, FileWriteFailure> writeFilesTogether(const std::vector<FileContents>& files,
                                                    int uiLanguage);

} // namespace travik
