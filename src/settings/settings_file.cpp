#include "settings/settings_file.h"

#include "core/settings/config_writer.h"
#include "core/settings/instance_lines.h"
#include "core/settings/move_save.h"
#include "core/settings/new_file_defaults.h"
#include "platform/ansi_width.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "platform/regular_file.h"
#include "settings/settings_host.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

namespace travik {

SettingsFile::SettingsFile(SettingsHost& host, QObject* parent) : QObject(parent), host_(host) {}

QString SettingsFile::path() const {
    return host_.dataDirectory() + QStringLiteral("/mConfig.ini");
}

settings::SaveContext SettingsFile::saveContext() const {
    settings::SaveContext context = host_.saveContext();
    context.ApplyingFile = applying_;
    return context;
}

// A settings file that could not be used is the user's until they say otherwise: the first
// write moves it aside to mConfig.ini.bak (replacing an older one). False when it could not
// be moved, and then nothing may be written over it: the failed write is told as any other.
bool SettingsFile::keepUnusableFile() {
    if (!unusable_)
        return true;
    const QString file = path();
    // The other copy of the program may have kept it and written a whole file meanwhile.
    if (QFileInfo::exists(file) && !readOnDisk()) {
        const QString backup = file + QStringLiteral(".bak");
        QFile::remove(backup);
        if (QFile kept(file); !kept.rename(backup)) {
            host_.reportFileWrite(file, unexpected(kept.errorString()));
            return false;
        }
    }
    unusable_ = false;
    return true;
}

void SettingsFile::WriteConfigFile() {
    if (!settings::WriterAccepts(saveContext()) || !keepUnusableFile())
        return;
    const int lang = host_.uiLanguage();
    settings::SettingsSnapshot values = snapshot();
    if (const auto existing = readRegularFile(path())) {
        settings::RereadInstancePorts(utf8Text(decodeAnsi(*existing, lang)), values);
        FirstInstancePort_ = values.FirstInstancePort;
        SecondInstancePort_ = values.SecondInstancePort;
    }
    const std::string text =
        settings::WriteConfigText(settings::SnapshotToWrite(values, host_.lineTexts(),
                                                            host_.geometry(), host_.settingsRole()),
                                  lang, ansiWidthOf(lang));
    host_.reportFileWrite(path(),
                          writeFileAtomically(path(), encodeAnsi(qtText(text), lang), lang));
    geometrySaves_.written(host_.now());
}

std::optional<settings::ConfigRead> SettingsFile::readOnDisk() const {
    const auto bytes = readRegularFile(path());
    if (!bytes)
        return std::nullopt;
    return settings::ReadConfigText(utf8Text(decodeAnsi(*bytes, host_.uiLanguage())), snapshot());
}

void SettingsFile::ReadConfigFile() {
    if (!QFileInfo::exists(path())) {
        unusable_ = false;
        applyNewFileDefaults();
        return;
    }
    // A file that cannot be read, or is not one of ours, changes nothing now.
    const std::optional<settings::ConfigRead> read = readOnDisk();
    unusable_ = !read;
    if (!read)
        return;
    const QScopedValueRollback applying(applying_, true);
    keepOwnLines(*read);
    host_.applySettings(*read);
}

settings::SettingsSnapshot SettingsFile::snapshot() const {
    settings::SettingsSnapshot values = host_.settingsSnapshot();
    values.FirstInstancePort = FirstInstancePort_;
    values.SecondInstancePort = SecondInstancePort_;
    values.SavedFormLeft = SavedFormLeft_;
    values.SavedFormTop = SavedFormTop_;
    values.SavedFormHeight = SavedFormHeight_;
    values.SavedFormWidth = SavedFormWidth_;
    return values;
}

void SettingsFile::keepOwnLines(const settings::ConfigRead& read) {
    const settings::SettingsSnapshot& v = read.Values;
    if (read.present(1))
        FirstInstancePort_ = v.FirstInstancePort;
    if (read.present(2))
        SecondInstancePort_ = v.SecondInstancePort;
    if (read.present(13))
        SavedFormLeft_ = v.SavedFormLeft;
    if (read.present(14))
        SavedFormTop_ = v.SavedFormTop;
    if (read.present(15))
        SavedFormHeight_ = v.SavedFormHeight;
    if (read.present(16))
        SavedFormWidth_ = v.SavedFormWidth;
}

void SettingsFile::applyNewFileDefaults() {
    const settings::SettingsSnapshot v =
        settings::NewFileDefaults(snapshot(), host_.commandBaudRate());
    SecondInstancePort_ = v.SecondInstancePort;
    SavedFormLeft_ = v.SavedFormLeft;
    SavedFormTop_ = v.SavedFormTop;
    SavedFormHeight_ = v.SavedFormHeight;
    SavedFormWidth_ = v.SavedFormWidth;
    {
        const QScopedValueRollback applying(applying_, true);
        host_.applyDefaults(v);
    }
    save(settings::SaveTrigger::ReadConfigFileMissing);
}

void SettingsFile::windowMoved(int& moveSaveCountdown) {
    const auto step = settings::OnFormMoveStep(moveSaveCountdown);
    moveSaveCountdown = step.MoveSaveCountdown;
    if (step.Save)
        save(settings::SaveTrigger::OnFormMove);
}

void SettingsFile::save(settings::SaveTrigger trigger) {
    if (!settings::CallerCallsWriter(trigger, saveContext()))
        return;
    if (trigger == settings::SaveTrigger::OnFormMove ||
        trigger == settings::SaveTrigger::FormResize)
        paceGeometrySave();
    else
        WriteConfigFile();
}

void SettingsFile::paceGeometrySave() {
    if (!geometrySaveTimer_) {
        geometrySaveTimer_ = new QTimer(this);
        geometrySaveTimer_->setSingleShot(true);
        connect(geometrySaveTimer_, &QTimer::timeout, this, [this] {
            if (geometrySaves_.due(host_.now()))
                WriteConfigFile();
        });
        // The place and size a drag ended with are written even when the window closes first.
        host_.registerShutdown([this] {
            if (geometrySaves_.due(host_.now()))
                WriteConfigFile();
        });
    }
    const auto now = host_.now();
    const settings::SavePacer::Step step = geometrySaves_.request(now);
    if (step.writeNow)
        WriteConfigFile();
    else if (step.writeAt)
        geometrySaveTimer_->start(
            std::max(std::chrono::milliseconds(0),
                     std::chrono::ceil<std::chrono::milliseconds>(*step.writeAt - now)));
}

} // namespace travik
