#pragma once

#include "core/common/expected.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace travik {

// The Qt side of core/common/regular_file.h: files the user names are read only when they are
// regular files, so a FIFO or a device in their place never freezes the window.

std::optional<QString> irregularFileReason(const QString& path);

struct FileReadFailure {
    bool missing = false; // nothing by that name
    QString reason;
};
Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path);

} // namespace travik
