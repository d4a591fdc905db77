#pragma once

#include "core/common/expected.h"

#include <QByteArray>
#include <QString>

namespace travik {

// The Qt side of core/common/regular_file.h: files the user names are read only when they are
// regular files, so a FIFO or a device in their place never freezes the window.

struct FileReadFailure {
    bool missing = false; // nothing by that name
    QString reason;       // in English
    QString reasonZh;     // in Chinese

    const QString& in(int uiLanguage) const;
};
Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path);

} // namespace travik
