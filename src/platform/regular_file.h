#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"

#include <QByteArray>
#include <QString>

namespace travik {

// The Qt side of core/common/regular_file.h: files the user names are read only when they are
// regular files, so a FIFO or a device in their place never freezes the window.

struct FileReadFailure {
    bool missing = false; // nothing by that name
    LocalizedString reason;
};
Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path);

} // namespace travik
