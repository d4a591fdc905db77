#include "terminal/send_list_file.h"

#include "core/common/localized_text.h"
#include "core/terminal/send_list_files.h"
#include "core/terminal/send_list_texts.h"
#include "platform/bounded_lines.h"
#include "platform/qt_text.h"

namespace travik {

namespace {

// The reason in both interface languages, from one way of wording it.
template <typename Words> FileReadFailure failureIn(bool missing, Words words) {
    return {missing, {words(kChineseLanguage), words(kEnglishLanguage)}};
}

// A list file is read up to the line after the last a list may have: whether that line is
// there is all the shape needs of the rest. Its lines are measured once they are characters.
LineLimits listFileLimits() {
    return {.maxFileBytes = terminal::kMaxListFileBytes,
            .maxLines = terminal::kMaxListFileLines + 1,
            .maxLineBytes = {}};
}

} // namespace

Expected<ListFile, FileReadFailure> readListFile(const QString& path, int uiLanguage) {
    const auto read = readBoundedLines(path, listFileLimits());
    if (!read) {
        const LinesReadFailure& failure = read.error();
        return unexpected(failureIn(failure.missing(), [&](int language) {
            return failure.kind == LinesReadFailure::TooLarge
                       ? terminal::listFileTooLargeText(language)
                       : failure.open.reason.in(language);
        }));
    }
    auto lines = terminal::SplitFileLines(decodeAnsi(*read, uiLanguage).toStdString());
    if (!lines)
        return unexpected(failureIn(false, [&](int language) {
            return terminal::listFileShapeText(lines.error(), language);
        }));
    return ListFile{std::move(lines).value(), textFileEncodingOf(*read)};
}

} // namespace travik
