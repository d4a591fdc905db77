#pragma once

#include "core/common/expected.h"
#include "core/settings/config_reader.h"
#include "core/settings/instance_lines.h"
#include "core/settings/save_gates.h"
#include "core/settings/save_pacer.h"

#include <QString>
#include <functional>
#include <string>

namespace travik {

// What the settings file needs of the window whose values it keeps.
class SettingsHost {
public:
    virtual QString dataDirectory() const = 0;
    virtual int uiLanguage() const = 0;
    // The window's values as the file keeps them (the lines the file alone keeps aside), the
    // line the port runs, the window's place.
    virtual settings::SettingsSnapshot settingsSnapshot() const = 0;
    virtual settings::SerialLineTexts lineTexts() const = 0;
    virtual settings::FormGeometry geometry() const = 0;
    virtual settings::Instance settingsRole() const = 0;
    // The save gates' view of the program; whether a file is being applied is the file's own.
    virtual settings::SaveContext saveContext() const = 0;
    // The file read, laid over the window's values.
    virtual void applySettings(const settings::ConfigRead& read) = 0;
    // There was no file: the window takes a new file's values, which are then saved.
    virtual void applyDefaults(const settings::SettingsSnapshot& defaults) = 0;
    virtual std::string commandBaudRate() const = 0;
    virtual void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) = 0;
    // The state panel's text: what became of the file when it was read.
    virtual void showState(const QString& text) = 0;
    virtual settings::SavePacer::Clock::time_point now() const = 0;
    // Work that must be done before the window goes away.
    virtual void registerShutdown(std::function<void()> stop) = 0;

protected:
    ~SettingsHost() = default;
};

} // namespace travik
