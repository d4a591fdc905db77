#pragma once

#include "core/settings/config_reader.h"
#include "core/settings/save_gates.h"
#include "core/settings/save_pacer.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>

class QTimer;

namespace travik {

class SettingsHost;

// The settings file mConfig.ini of the data directory: read and laid over the window, written
// from it when the save gates let it, paced while the window is dragged. A file that cannot be
// used is named on the state panel when it is read and kept aside as mConfig.ini.bak before a
// write would replace it.
class SettingsFile : public QObject, public settings::SettingsSaver {
public:
    SettingsFile(SettingsHost& host, QObject* parent);

    QString path() const;
    void ReadConfigFile();
    void WriteConfigFile();
    // A handler's save: a write when the handler's own gate lets it call the writer.
    void save(settings::SaveTrigger trigger) override;
    // The window moved: every so many moves ask for a save.
    void windowMoved(int& moveSaveCountdown);
    // The window's place as the file holds it (lines 13 to 16), which the file keeps apart
    // from the window's place now.
    settings::FormGeometry savedGeometry() const {
        return {SavedFormLeft_, SavedFormTop_, SavedFormHeight_, SavedFormWidth_};
    }
    // The gates' context, with whether a file is being applied now.
    settings::SaveContext saveContext() const;

private:
    // The file as it is on disk, read only as far as its lines go.
    struct OnDisk {
        enum State { Missing, Usable, Unusable } state = Missing;
        std::string text; // Usable: the text, UTF-8
        QString reason;   // Unusable: why, in the interface language
    };
    OnDisk onDisk() const;
    // Moves a file that cannot be used aside, so that a write does not replace it. False when
    // it could not be moved; the failure is reported as the write's.
    bool keepAside(const QString& file);
    void applyNewFileDefaults();
    // The window's values with the lines only the file keeps laid over them.
    settings::SettingsSnapshot snapshot() const;
    // Takes the lines only the file keeps from those the file read.
    void keepOwnLines(const settings::ConfigRead& read);
    void paceGeometrySave();

    SettingsHost& host_;
    // A file is being applied: the handlers it sets off save nothing meanwhile.
    bool applying_ = false;
    settings::SavePacer geometrySaves_;
    QTimer* geometrySaveTimer_ = nullptr;
    // The lines only the file keeps: each instance's port and the window's stored place.
    std::string FirstInstancePort_;
    std::string SecondInstancePort_;
    int SavedFormLeft_ = 0;
    int SavedFormTop_ = 0;
    int SavedFormHeight_ = 0;
    int SavedFormWidth_ = 0;
};

} // namespace travik
