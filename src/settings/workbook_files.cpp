#include "settings/workbook_files.h"

#include "core/common/regular_file.h"
#include "core/common/system_error_text.h"
#include "core/settings/config_template.h"
#include "core/settings/workbook_texts.h"
#include "platform/atomic_file.h"
#include "platform/qt_text.h"
#include "platform/workbook_formats.h"
#include "settings/data_files_host.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace travik {

using namespace settings::texts;

namespace {

using ReadResult = Expected<settings::Workbook, settings::WorkbookReadError>;

constexpr LocalizedText kNoScratchFolder{"无法创建临时文件夹：",
                                         "cannot create a temporary folder: "};

ReadResult readXlsxFile(const QString& path, const settings::WorkbookReadLimits& limits) {
    const auto bytes = ReadRegularFile(QFile::encodeName(path).constData(), limits.maxFileBytes);
    if (!bytes)
        return settings::FileReadFailure(bytes.error());
    return ReadXlsxWorkbook(*bytes, limits);
}

} // namespace

// config3.xlsx, then config2.xls over it; a file that cannot be read leaves the workbook as
// it was. The first file's failure is shown in a box, the second's on the status bar.
void WorkbookFiles::read() {
    const settings::WorkbookReadLimits limits;
    const QDir dir(host_.dataDirectory());
    const QString firstName = qtText(kFirstWorkbookFile);
    ReadResult first = readXlsxFile(dir.filePath(firstName), limits);
    ReadResult second = ReadXlsWorkbook(
        QFile::encodeName(dir.filePath(qtText(kSecondWorkbookFile))).toStdString(), limits);
    if (first)
        workbook_ = std::move(*first);
    if (second)
        workbook_ = std::move(*second);
    if (first || second)
        announceChange();
    const int lang = host_.uiLanguage();
    // Most set-ups keep one of the two workbooks, so a missing config2.xls says nothing; one
    // that is there but cannot be read says why, on the status bar rather than in a second box.
    if (!second && second.error().kind != settings::WorkbookReadError::Missing)
        host_.showNotice(qtText(kSecondWorkbookFile) + qtText(kWorkbookNotReadAfterName, lang) +
                         qtText(WorkbookReadReason(second.error(), lang)));
    if (!first)
        host_.showMessage(qtText(kWorkbookNotRead, lang) + firstName + QStringLiteral("\r\n") +
                          qtText(WorkbookReadReason(first.error(), lang)));
}

// The template goes to the data directory, where Read looks for workbooks, whatever the
// current directory has become since the start; it is written whole or not at all.
void WorkbookFiles::writeTemplate() {
    const QString target = QDir(host_.dataDirectory()).filePath(qtText(kTemplateFile));
    settings::ApplyConfigTemplate(workbook_);
    announceChange();
    const int lang = host_.uiLanguage();
    QString failure;
    QTemporaryDir scratch;
    const int scratchError = errno;
    const QByteArray scratchFile = QFile::encodeName(scratch.filePath(qtText(kTemplateFile)));
    if (!scratch.isValid()) {
        failure = qtText(kNoScratchFolder, lang) + qtText(SystemErrorText(scratchError, lang));
    } else if (auto written = WriteXlsxWorkbook(workbook_, scratchFile.toStdString()); !written) {
        failure = qtText(written.error().in(lang));
    } else if (const auto made = ReadRegularFile(scratchFile.constData()); !made) {
        failure = qtText(made.error().reason.in(lang));
    } else if (auto saved = writeFileAtomically(target, QByteArray::fromStdString(*made), lang);
               !saved) {
        failure = saved.error();
    }
    if (!failure.isEmpty())
        host_.showMessage(qtText(kWorkbookNotWritten, lang) + target + QStringLiteral("\r\n") +
                          failure);
}

void WorkbookFiles::announceChange() {
    changedSinceStart_ = true;
    emit workbookChanged();
}

} // namespace travik
