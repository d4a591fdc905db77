/*
 * Saves and loads configuration bundles through a DataFilesHost, which gives the data directory,
 * the language, the command-line mode, the file choice and the places to report. save() reads each
 * data file under its own limits, decodes it from the language's code page, joins the parts with
 * BuildBundle and writes the result. load() reads the chosen bundle under limits, splits it,
 * writes every part that came back with writeFilesTogether, and then has the host rebuild. Both do
 * nothing when no file is chosen, and both refuse in command-line mode once a file has been
 * chosen.
 */
#include "settings/config_bundles.h"

#include "core/settings/bundle_load_status.h"
#include "core/settings/bundle_texts.h"
#include "core/settings/config_bundle.h"
#include "core/settings/data_file_limits.h"
#include "platform/atomic_file.h"
#include "platform/bounded_lines.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "settings/data_files_host.h"

#include <QDir>
#include <QFileInfo>

namespace travik {

using namespace settings::texts;

namespace {

// part is an index below kBundlePartCount into kBundleFileNames, and the file name is joined to
// the data directory.
QString dataFilePath(const QString& dir, int part) {
    return QDir(dir).filePath(qtText(settings::kBundleFileNames[std::size_t(part)]));
}

} // namespace

void ConfigBundles::save() {
    const std::optional<QString> target = host_.chooseBundleToSave();
    if (!target)
        return;
    const int lang = host_.uiLanguage();
    if (host_.commandLineMode() != 0) {
        host_.showBundleStatus(qtText(kBundleNotSavedInCommandLineMode, lang));
        return;
    }
    settings::BundleTexts parts;
    for (int part = 0; part < settings::kBundlePartCount; ++part) {
        const QString path = dataFilePath(host_.dataDirectory(), part);
        // A missing file gets its own message, naming the part. Any other failure shows the path
        // and the reader's reason.
        const auto bytes = readBoundedLines(path, settings::BundlePartLimits(part));
        if (!bytes) {
            host_.showMessage(bytes.error().missing()
                                  ? qtText(kBundleFileMissing[std::size_t(part)])
                                  : qtText(kBundlePartUnreadable, lang) + path +
                                        QStringLiteral(": ") +
                                        qtText(LinesReadReason(bytes.error(), lang)));
            // The failed part stays as BundleTexts was built, and the parts that were read still
            // go into the bundle.
            continue;
        }
        parts[part] = decodeAnsi(*bytes, lang).toStdString();
    }
    const QString bundle = QString::fromStdString(settings::BuildBundle(parts));
    // The text is re-encoded to the language's code page. On failure the target path and the
    // writer's reason are shown, and no status is set.
    if (auto saved = writeFileAtomically(*target, encodeAnsi(bundle, lang), lang); !saved) {
        host_.showMessage(qtText(kBundleSaveFailed, lang) + *target + QStringLiteral(": ") +
                          saved.error());
        return;
    }
    host_.showBundleStatus(qtText(kBundleSavedPrefix) + QFileInfo(*target).fileName());
}

void ConfigBundles::load() {
    const std::optional<QString> chosen = host_.chooseBundleToLoad();
    if (!chosen)
        return;
    const int lang = host_.uiLanguage();
    const QString& bundlePath = *chosen;
    if (!QFileInfo::exists(bundlePath)) {
        host_.showNotice(qtText(kBundleMissing));
        return;
    }
    if (host_.commandLineMode() != 0) {
        host_.showBundleStatus(qtText(kBundleNotLoadedInCommandLineMode, lang));
        return;
    }
    const auto bundle = readBoundedLines(bundlePath, settings::BundleLimits());
    if (!bundle) {
        // Any failure kind other than Open gets kBundleBeyondFormat placed before the reader's
        // reason.
        const bool beyondFormat = bundle.error().kind != LinesReadFailure::Open;
        host_.showMessage(qtText(kBundleLoadFailed, lang) + bundlePath + QStringLiteral(": ") +
                          (beyondFormat ? qtText(kBundleBeyondFormat, lang) : QString()) +
                          qtText(LinesReadReason(bundle.error(), lang)));
        return;
    }
    const auto split = settings::SplitBundle(decodeAnsi(*bundle, lang).toStdString());
    if (!split) {
        const bool tooShort = split.error().reason == settings::BundleRefused::TooShort;
        // The message ends with the line count carried in SplitBundle's error, and no data file is
        // touched.
        host_.showMessage(qtText(tooShort ? kBundleTooShort : kBundleNotRecognised, lang) +
                          QString::number(split.error().lines));
        return;
    }
    std::vector<FileContents> files;
    // Only parts for which SplitBundle returned a text are written; the files of the others keep
    // their contents.
    for (int part = 0; part < settings::kBundlePartCount; ++part)
        if (const auto& text = (*split)[part])
            files.push_back({dataFilePath(host_.dataDirectory(), part),
                             encodeAnsi(QString::fromStdString(*text), lang)});
    if (auto written = writeFilesTogether(files, lang); !written) {
        host_.showMessage(qtText(kBundleLoadFailed, lang) + written.error().path +
                          QStringLiteral(": ") + written.error().reason);
        return;
    }
    // The host rebuilds only after every file was written; a failed writeFilesTogether leaves both
    // the rebuild and the status undone.
    host_.rebuildFromDataFiles();
    host_.showBundleStatus(qtText(kBundleLoadedPrefix) + QFileInfo(bundlePath).fileName());
    // A non-empty parts status from BundlePartsStatus goes to the notice panel after the loaded
    // status.
    if (const std::string parts = settings::BundlePartsStatus(*split, lang); !parts.empty())
        host_.showNotice(QString::fromStdString(parts));
}

} // namespace travik
