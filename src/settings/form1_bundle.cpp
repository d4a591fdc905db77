// Configuration bundles: the four data files saved into one *.CFG file and loaded back.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/app/startup_list_interval.h"
#include "core/settings/bundle_load_status.h"
#include "core/settings/bundle_texts.h"
#include "core/settings/config_bundle.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "platform/regular_file.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik {

using namespace settings::texts;

namespace {

// part indexes kBundleFileNames, below kBundlePartCount, and the name is joined to the given
// directory.
QString dataFilePath(const QString& dir, int part) {
    return QDir(dir).filePath(qtText(settings::kBundleFileNames[std::size_t(part)]));
}

} // namespace

// Saves the data files as one bundle. The dialog opens in the data directory offering User1.CFG,
// and a cancelled dialog does nothing.
void TForm1::ButtonM108Click() {
    SaveDialog2.setInitialDir(state_.DataDirectory);
    SaveDialog2.setFileName(QStringLiteral("User1.CFG"));
    if (!SaveDialog2.execute(this))
        return;
    const int lang = state_.UiLanguage;
    // The mode is checked only after a file was chosen, and the refusal shows on the CRC panel.
    if (state_.CommandLineMode != 0) {
        StatusBar1->setPanelText(StatusPanelCrc, qtText(kBundleNotSavedInCommandLineMode, lang));
        return;
    }
    settings::BundleTexts parts;
    for (int part = 0; part < settings::kBundlePartCount; ++part) {
        const QString path = dataFilePath(state_.DataDirectory, part);
        // Each data file is read whole. A missing one gets its own message, any other failure the
        // path and reason, and the bundle is still built from the parts that were read.
        const auto bytes = readRegularFile(path);
        if (!bytes) {
            messageBox(bytes.error().missing ? qtText(kBundleFileMissing[std::size_t(part)])
                                             : qtText(kBundlePartUnreadable, lang) + path +
                                                   QStringLiteral(": ") + bytes.error().reason,
                       QMessageBox::Ok, boxAtQuarter());
            continue;
        }
        parts[part] = decodeAnsi(*bytes, lang).toStdString();
    }
    const QString bundle = QString::fromStdString(settings::BuildBundle(parts));
    // The joined text goes back through the language's code page. SaveDialog2's name serves for
    // the write, for the error message and for the status.
    if (auto saved = writeFileAtomically(SaveDialog2.fileName(), encodeAnsi(bundle, lang));
        !saved) {
        messageBox(qtText(kBundleSaveFailed, lang) + SaveDialog2.fileName() + QStringLiteral(": ") +
                       saved.error(),
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    StatusBar1->setPanelText(StatusPanelCrc, qtText(kBundleSavedPrefix) +
                                                 QFileInfo(SaveDialog2.fileName()).fileName());
}

// Loads a chosen bundle into the data directory. A chosen file that does not exist only shows on
// the info panel, and this is checked before the command-line mode.
void TForm1::ButtonM109Click() {
    OpenDialog2.setInitialDir(state_.DataDirectory);
    if (!OpenDialog2.execute(this))
        return;
    const int lang = state_.UiLanguage;
    const QString bundlePath = OpenDialog2.fileName();
    if (!QFileInfo::exists(bundlePath)) {
        StatusBar1->setPanelText(StatusPanelInfo, qtText(kBundleMissing));
        return;
    }
    if (state_.CommandLineMode != 0) {
        StatusBar1->setPanelText(StatusPanelCrc, qtText(kBundleNotLoadedInCommandLineMode, lang));
        return;
    }
    const auto bundle = readRegularFile(bundlePath);
    if (!bundle) {
        messageBox(qtText(kBundleLoadFailed, lang) + bundlePath + QStringLiteral(": ") +
                       bundle.error().reason,
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    // A bundle that SplitBundle refuses is reported with the line count from its error, and no
    // data file is touched.
    const auto split = settings::SplitBundle(decodeAnsi(*bundle, lang).toStdString());
    if (!split) {
        const bool tooShort = split.error().reason == settings::BundleRefused::TooShort;
        messageBox(qtText(tooShort ? kBundleTooShort : kBundleNotRecognised, lang) +
                       QString::number(split.error().lines),
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    std::vector<FileContents> files;
    // Only parts that came back with a text are written; the other data files keep their contents.
    for (int part = 0; part < settings::kBundlePartCount; ++part)
        if (const auto& text = (*split)[part])
            files.push_back({dataFilePath(state_.DataDirectory, part),
                             encodeAnsi(QString::fromStdString(*text), lang)});
    if (auto written = writeFilesTogether(files); !written) {
        messageBox(qtText(kBundleLoadFailed, lang) + written.error().path + QStringLiteral(": ") +
                       written.error().reason,
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    // Rebuilt only after all files were written. The CRC panel then names the bundle, and the info
    // panel may say which parts were loaded.
    RebuildFromDataFiles();
    StatusBar1->setPanelText(StatusPanelCrc,
                             qtText(kBundleLoadedPrefix) + QFileInfo(bundlePath).fileName());
    if (const std::string parts = settings::BundlePartsStatus(*split, lang); !parts.empty())
        StatusBar1->setPanelText(StatusPanelInfo, QString::fromStdString(parts));
}

// Everything built from the data files, in the order the start builds it. The list interval
// follows the edit's own rule, so a loaded 0 never spins the list timer.
void TForm1::RebuildFromDataFiles() {
    // The list rows are removed using the count they were made with, before ReadConfigFile may
    // change state_.RowCount.
    DestroyListRows(state_.RowCount);
    ReadConfigFile();
    FormResize();
    FillPortAndBaudLists();
    // Read after ReadConfigFile, which may have set Edit_Strings_Timer's text from the file.
    Timer4->setInterval(app::ListIntervalAtStart(Edit_Strings_Timer->text().toStdString()));
    // New rows, with the count just read, are made only when the window is wider than 580 pixels.
    if (width() > 580)
        CreateListRows(state_.RowCount);
    LoadStringTables();
}

} // namespace travik
