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

// A write cut short between writing its temporary file and renaming it (the program killed,
// the machine off) leaves the temporary file behind, hidden beside its target. Removes those
// of the targets `names` in `dir` whose writer is gone: its process no longer runs, or runs
// another program now. A copy of this program that still runs may be writing it, and its
// files are left alone. A file under this process's own number is taken as left by an earlier
// process that had the number: call this before this process writes any of those files, or on
// the thread that writes them. Returns the names of the files removed.
std::vector<QString> removeLeftoverTemporaries(const QString& dir,
                                               const std::vector<QString>& names);

} // namespace travik
