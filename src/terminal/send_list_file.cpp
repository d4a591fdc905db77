#include "terminal/send_list_file.h"

#include "core/common/localized_text.h"
#include "core/common/regular_file.h"
#include "core/terminal/send_list_files.h"
#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"

#include <QFile>

namespace travik {

Expected<ListFile, FileReadFailure> readListFile(const QString& path, int uiLanguage) {
    const auto read =
        ReadRegularFile(QFile::encodeName(path).constData(), terminal::kMaxListFileBytes);
    if (!read) {
        const FileOpenFailure& failure = read.error();
        const std::string reason = failure.tooLarge ? terminal::listFileTooLargeText(uiLanguage)
                                   : uiLanguage == kChineseLanguage ? failure.reasonZh
                                                                    : failure.reason;
        return unexpected(FileReadFailure{failure.missing, qtText(reason)});
    }
    const QByteArray bytes = QByteArray::fromStdString(*read);
    auto lines = terminal::SplitFileLines(decodeAnsi(bytes, uiLanguage).toStdString());
    if (!lines)
        return unexpected(
            FileReadFailure{false, qtText(terminal::listFileShapeText(lines.error(), uiLanguage))});
    return ListFile{std::move(lines).value(), textFileEncodingOf(bytes)};
}

} // namespace travik
