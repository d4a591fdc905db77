/*
 * Keeps the settings file and the modules in step. read() sorts the file on disk into missing,
 * usable or unusable through onDisk(), then applies and saves new-file defaults, names an unusable
 * file on the state panel without applying any of it, or parses the text and lays it over the
 * modules while applying_ is set. Saves pass the gates in save(), which sends window moves and
 * resizes through the SavePacer and its single-shot timer and every other trigger straight to
 * write(). write() reads the file again first, moves an unusable one aside, takes fresh
 * per-instance lines from a usable one, and writes the whole text atomically in the interface
 * language's code page. keepValuesOf must run before anything reaches modules().
 */
#include "settings/settings_file.h"

#include "core/common/system_error_text.h"
#include "core/common/text_lines.h"
#include "core/settings/config_writer.h"
#include "core/settings/data_file_limits.h"
#include "core/settings/instance_lines.h"
#include "core/settings/move_save.h"
#include "core/settings/new_file_defaults.h"
#include "core/settings/settings_file_texts.h"
#include "firmware/command_baud.h"
#include "platform/ansi_width.h"
#include "platform/atomic_file.h"
#include "platform/bounded_lines.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "settings/settings_host.h"

#include <QFile>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstdio>

namespace travik {

SettingsFile::SettingsFile(SettingsHost& host, QObject* parent) : QObject(parent), host_(host) {}

void SettingsFile::keepValuesOf(const SettingsModules& modules) {
    // emplace rather than assignment: the struct holds references, so it can only be built anew,
    // and a second call replaces the first set.
    modules_.emplace(modules);
}

const SettingsModules& SettingsFile::modules() const {
    // Precondition: keepValuesOf ran first; the assert checks this only in builds with assertions
    // enabled.
    assert(modules_ && "the modules are handed to the settings file when they are made");
    return *modules_;
}

QString SettingsFile::path() const {
    // Built from the host's data directory on each call, so a changed directory is followed.
    return host_.dataDirectory() + QLatin1Char('/') + qtText(settings::kConfigFileName);
}

settings::SaveContext SettingsFile::saveContext() const {
    settings::SaveContext context = host_.saveContext();
    // The host cannot know whether a file is being applied, so that flag is laid over its context
    // here; the gates read both.
    context.ApplyingFile = applying_;
    return context;
}

// A settings file that cannot be used is the user's until they say otherwise: a write moves
// it aside to mConfig.ini.bak (replacing an older one) rather than over it. The rename neither
// reads nor copies the file, however large it is, and keeps it as it was, times included.
bool SettingsFile::keepAside(const QString& file) {
    // encodeName turns the names into the file system's byte encoding, which the C rename call
    // takes.
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(file + QStringLiteral(".bak"));
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    // errno is copied at once, before any further call can overwrite it.
    const int error = errno;
    // Gone meanwhile: there is nothing left to write over.
    if (error == ENOENT)
        return true;
    // Reported through the write's own channel as a failed write; returning false makes write()
    // give up, so the unusable file is not overwritten.
    host_.reportFileWrite(file, unexpected(qtText(SystemErrorText(error, host_.uiLanguage()))));
    return false;
}

void SettingsFile::write() {
    // The gate is checked before the disk is touched, so a refused write costs no read.
    if (!settings::WriterAccepts(saveContext()))
        return;
    const QString file = path();
    const int lang = host_.uiLanguage();
    // The other copy of the program may have written the file since it was read here.
    const OnDisk existing = onDisk();
    // A missing file needs nothing here and is simply written new; an unusable one must be moved
    // aside first or the write is abandoned.
    if (existing.state == OnDisk::Unusable && !keepAside(file))
        return;
    if (existing.state == OnDisk::Usable)
        settings::RereadInstancePorts(existing.text, fileOnly_);
    const std::string text = settings::WriteConfigText(
        settings::SnapshotToWrite(snapshot(), lineTexts(), host_.geometry(), host_.settingsRole()),
        lang, ansiWidthOf(lang));
    // The text is encoded to the language's code page before the atomic write; the outcome is
    // reported whether it succeeded or failed.
    host_.reportFileWrite(file, writeFileAtomically(file, encodeAnsi(qtText(text), lang), lang));
    // The pacer is told of the write at this time even when the write failed.
    geometrySaves_.written(host_.now());
}

SettingsFile::OnDisk SettingsFile::onDisk() const {
    const int lang = host_.uiLanguage();
    const auto bytes = readBoundedLines(path(), settings::ConfigFileLimits());
    if (!bytes) {
        // A missing file is not an error: the default OnDisk is Missing, with no text and no
        // reason.
        if (bytes.error().missing())
            return {};
        return {OnDisk::Unusable, {}, qtText(LinesReadReason(bytes.error(), lang))};
    }
    std::string text = utf8Text(decodeAnsi(*bytes, lang));
    // A file that reads but is not this program's settings file is also Unusable, so a later write
    // moves it aside instead of replacing it.
    if (const auto why = settings::WhyNotOwnConfigFile(SplitLines(text)))
        return {OnDisk::Unusable, {}, qtText(settings::NotOwnConfigReason(*why, lang))};
    return {OnDisk::Usable, std::move(text), {}};
}

void SettingsFile::read() {
    const OnDisk found = onDisk();
    switch (found.state) {
    case OnDisk::Missing:
        applyNewFileDefaults();
        return;
    case OnDisk::Unusable: {
        // Nothing of it is applied and nothing defaulted; the user learns which file and why.
        const int lang = host_.uiLanguage();
        host_.showState(qtText(settings::texts::kSettingsFileUnusable, lang) + path() +
                        QStringLiteral(": ") + found.reason +
                        qtText(settings::texts::kSettingsFileKept, lang));
        return;
    }
    case OnDisk::Usable:
        break;
    }
    // The text is read against the current snapshot; when nothing can be read, nothing is applied
    // and no message is shown.
    const std::optional<settings::ConfigRead> read =
        settings::ReadConfigText(found.text, snapshot());
    if (!read)
        return;
    // The rollback restores applying_ when the scope ends. keepOwnLines runs before apply because
    // apply builds the main edit text from snapshot(), which starts from fileOnly_.
    const QScopedValueRollback applying(applying_, true);
    keepOwnLines(*read);
    apply(*read);
}

void SettingsFile::keepOwnLines(const settings::ConfigRead& read) {
    // Only lines present in the file are copied; an absent line keeps what fileOnly_ held.
    for (const int line : kFileOnlyLines)
        if (read.present(line))
            settings::CopySettingLine(line, read.Values, fileOnly_);
}

void SettingsFile::applyNewFileDefaults() {
    const settings::SettingsSnapshot v =
        settings::NewFileDefaults(snapshot(), modules().commandBaud.rate());
    // Unlike keepOwnLines, every file-only line is taken from the defaults.
    for (const int line : kFileOnlyLines)
        settings::CopySettingLine(line, v, fileOnly_);
    {
        // The braces end the rollback before the save, so the gates no longer see a file being
        // applied when the new file is written.
        const QScopedValueRollback applying(applying_, true);
        applyDefaults(v);
    }
    save(settings::SaveTrigger::NewFileDefaultsSet);
}

void SettingsFile::windowMoved(int& moveSaveCountdown) {
    // WindowMoveStep gives the new countdown and whether to save; the caller's counter is updated
    // through the reference.
    const auto step = settings::WindowMoveStep(moveSaveCountdown);
    moveSaveCountdown = step.MoveSaveCountdown;
    if (step.Save)
        save(settings::SaveTrigger::WindowMoved);
}

void SettingsFile::save(settings::SaveTrigger trigger) {
    if (!settings::CallerCallsWriter(trigger, saveContext()))
        return;
    if (trigger == settings::SaveTrigger::WindowMoved ||
        trigger == settings::SaveTrigger::WindowResized)
        paceGeometrySave();
    else
        write();
}

void SettingsFile::paceGeometrySave() {
    // The timer and the shutdown hook are made on the first paced save and only once.
    if (!geometrySaveTimer_) {
        geometrySaveTimer_ = new QTimer(this);
        geometrySaveTimer_->setSingleShot(true);
        // The pacer is asked again when the shot fires, so a write made meanwhile can make it a
        // no-op.
        connect(geometrySaveTimer_, &QTimer::timeout, this, [this] {
            if (geometrySaves_.due(host_.now()))
                write();
        });
        // The place and size a drag ended with are written even when the window closes first.
        host_.registerShutdown([this] {
            if (geometrySaves_.due(host_.now()))
                write();
        });
    }
    const auto now = host_.now();
    const settings::SavePacer::Step step = geometrySaves_.request(now);
    // writeNow writes at once; writeAt restarts the single-shot timer for the time left, rounded
    // up to whole milliseconds and never below 0 (12.3 ms left gives 13 ms), which replaces any
    // shot still pending; neither does nothing.
    if (step.writeNow)
        write();
    else if (step.writeAt)
        geometrySaveTimer_->start(
            std::max(std::chrono::milliseconds(0),
                     std::chrono::ceil<std::chrono::milliseconds>(*step.writeAt - now)));
}

} // namespace travik
