#include "terminal/send_list_file.h"

#include "core/common/localized_text.h"
#include "core/common/regular_file.h"
#include "core/terminal/send_list_files.h"
#include "core/terminal/send_list_texts.h"
#include "platform/qt_text.h"

#include <QFile>

namespace travik {

namespace {

constexpr int kEnglish = 1033;

// The reason in both interface languages, from one way of wording it.
template <typename Words> FileReadFailure failureIn(bool missing, Words words) {
    return {missing, qtText(words(kEnglish)), qtText(words(kChineseLanguage))};
}

} // namespace

Expected<ListFile, FileReadFailure> readListFile(const QString& path, int uiLanguage) {
    const auto read =
        ReadRegularFile(QFile::encodeName(path).constData(), terminal::kMaxListFileBytes);
    if (!read) {
        const FileOpenFailure& failure = read.error();
        return unexpected(failureIn(failure.missing, [&](int language) {
            return failure.tooLarge ? terminal::listFileTooLargeText(language)
                                    : failure.in(language);
        }));
    }
    const QByteArray bytes = QByteArray::fromStdString(*read);
    auto lines = terminal::SplitFileLines(decodeAnsi(bytes, uiLanguage).toStdString());
    if (!lines)
        return unexpected(failureIn(false, [&](int language) {
            return terminal::listFileShapeText(lines.error(), language);
        }));
    return ListFile{std::move(lines).value(), textFileEncodingOf(bytes)};
}

} // namespace travik
