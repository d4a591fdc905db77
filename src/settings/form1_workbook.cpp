// Workbooks of the Setup menu: the editor window, reading workbooks and writing the template.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/common/regular_file.h"
#include "core/settings/config_template.h"
#include "core/settings/workbook_texts.h"
#include "core/settings/xls_reader.h"
#include "core/settings/xlsx_reader.h"
#include "core/settings/xlsx_writer.h"
#include "platform/atomic_file.h"
#include "platform/qt_text.h"
#include "settings/form3.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace travik {

using namespace settings::texts;

namespace {

using ReadResult = Expected<settings::Workbook, settings::WorkbookReadError>;

ReadResult readXlsxFile(const QString& path, const settings::WorkbookReadLimits& limits) {
    using Error = settings::WorkbookReadError;
    const auto bytes = ReadRegularFile(QFile::encodeName(path).constData(), limits.maxFileBytes);
    if (!bytes)
        return settings::ReadFailure(bytes.error().missing    ? Error::Missing
                                     : bytes.error().tooLarge ? Error::TooLarge
                                                              : Error::CannotOpen,
                                     bytes.error().reason);
    return settings::ReadXlsx(*bytes, limits);
}

// Why a workbook could not be read; the system's words for a missing file add nothing.
QString reasonText(const settings::WorkbookReadError& error, int lang) {
    QString text = qtText(reasonOf(error.kind), lang);
    if (!error.detail.empty() && error.kind != settings::WorkbookReadError::Missing)
        text += QStringLiteral(" (") + QString::fromStdString(error.detail) + QStringLiteral(")");
    return text;
}

} // namespace

void TForm1::Config1Click() {
    if (!Form3)
        return;
    Form3->show();
    Form3->raise();
    Form3->activateWindow();
}

// config3.xlsx, then config2.xls over it; a file that cannot be read leaves the workbook as
// it was. The first file's failure is shown in a box, the second's on the status bar.
void TForm1::Read1Click() {
    const settings::WorkbookReadLimits limits;
    const QDir dir(state_.DataDirectory);
    const QString firstName = qtText(kFirstWorkbookFile);
    ReadResult first = readXlsxFile(dir.filePath(firstName), limits);
    ReadResult second = settings::ReadXls(
        QFile::encodeName(dir.filePath(qtText(kSecondWorkbookFile))).toStdString(), limits);
    if (first)
        XLS = std::move(*first);
    if (second)
        XLS = std::move(*second);
    if ((first || second) && Form3)
        Form3->WorkbookChanged();
    const int lang = state_.UiLanguage;
    // Most set-ups keep one of the two workbooks, so a missing config2.xls says nothing; one
    // that is there but cannot be read says why, on the status bar rather than in a second box.
    if (!second && second.error().kind != settings::WorkbookReadError::Missing)
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kSecondWorkbookFile) +
                                                      qtText(kWorkbookNotReadAfterName, lang) +
                                                      reasonText(second.error(), lang));
    if (!first)
        messageBox(qtText(kWorkbookNotRead, lang) + firstName + QStringLiteral("\r\n") +
                       reasonText(first.error(), lang),
                   QMessageBox::Ok, boxAtQuarter());
}

void TForm1::new1Click() {
    NewConfigWorkbook();
}

// The template goes to the data directory, where Read looks for workbooks, whatever the
// current directory has become since the start; it is written whole or not at all.
void TForm1::NewConfigWorkbook() {
    const QString target = QDir(state_.DataDirectory).filePath(qtText(kTemplateFile));
    settings::ApplyConfigTemplate(XLS);
    if (Form3)
        Form3->WorkbookChanged();
    QString failure;
    QTemporaryDir scratch;
    const QString scratchFile = scratch.filePath(qtText(kTemplateFile));
    if (!scratch.isValid()) {
        failure = scratch.errorString();
    } else if (auto written =
                   settings::WriteXlsx(XLS, QFile::encodeName(scratchFile).toStdString());
               !written) {
        failure = QString::fromStdString(written.error());
    } else {
        QFile made(scratchFile);
        if (!made.open(QIODevice::ReadOnly))
            failure = made.errorString();
        else if (auto saved = writeFileAtomically(target, made.readAll()); !saved)
            failure = saved.error();
    }
    if (!failure.isEmpty())
        messageBox(qtText(kWorkbookNotWritten, state_.UiLanguage) + target +
                       QStringLiteral("\r\n") + failure,
                   QMessageBox::Ok, boxAtQuarter());
}

} // namespace travik
