#include "platform/regular_file.h"

#include "core/common/localized_text.h"
#include "core/common/regular_file.h"

#include <QFile>

namespace travik {

const QString& FileReadFailure::in(int uiLanguage) const {
    return uiLanguage == kChineseLanguage ? reasonZh : reason;
}

Expected<QByteArray, FileReadFailure> readRegularFile(const QString& path) {
    auto bytes = ReadRegularFile(QFile::encodeName(path).constData());
    if (!bytes)
        return unexpected(FileReadFailure{bytes.error().missing,
                                          QString::fromStdString(bytes.error().reason.en),
                                          QString::fromStdString(bytes.error().reason.zh)});
    return QByteArray(bytes->data(), qsizetype(bytes->size()));
}

} // namespace travik
