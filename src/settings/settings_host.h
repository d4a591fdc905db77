#pragma once

#include "core/common/expected.h"
#include "core/settings/instance_lines.h"
#include "core/settings/save_gates.h"
#include "core/settings/save_pacer.h"

#include <QString>
#include <functional>

namespace travik {

// What the settings file needs of the window: its data directory and language, its instance
// role and the state the save gates read, its place, its state panel and its close.
class SettingsHost {
public:
    virtual QString dataDirectory() const = 0;
    virtual int uiLanguage() const = 0;
    virtual settings::Instance settingsRole() const = 0;
    // The save gates' view of the program; whether a file is being applied is the file's own.
    virtual settings::SaveContext saveContext() const = 0;
    // A new file's values were set: the settings may be written from now on.
    virtual void setConfigReady() = 0;
    // The window's place now, and the window put at a stored place, made visible on the
    // screens there are.
    virtual settings::FormGeometry geometry() const = 0;
    virtual void placeWindow(const settings::FormGeometry& stored) = 0;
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
