#pragma once

#include "core/settings/config_reader.h"
#include "core/settings/instance_lines.h"
#include "core/settings/save_gates.h"
#include "core/settings/save_pacer.h"

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>

class QTimer;

namespace travik {

class ComPort;
class CommandBaud;
class MainString;
class PortPanel;
class Reception;
class SendList;
class SendPipeline;
class SettingsHost;

// The modules whose values the settings file keeps: each is asked for its values and given
// them directly.
struct SettingsModules {
    // The line as the port runs it, and the port a new file takes.
    const ComPort& port;
    PortPanel& portPanel;
    SendPipeline& sendPipeline;
    Reception& reception;
    MainString& mainString;
    SendList& sendList;
    // The rate a new file starts with.
    const CommandBaud& commandBaud;
};

// The settings file mConfig.ini of the data directory: read and laid over the modules, written
// from them when the save gates let it, paced while the window is dragged. A file that cannot
// be used is named on the state panel when it is read and kept aside as mConfig.ini.bak before
// a write would replace it.
class SettingsFile : public QObject, public settings::SettingsSaver {
public:
    SettingsFile(SettingsHost& host, QObject* parent);

    // The modules are made over the file, which saves for them: they are handed to it once
    // they are made, before anything is read or written.
    void keepValuesOf(const SettingsModules& modules);

    QString path() const;
    void read();
    void write();
    // A module's save: a write when the change's own gate lets it call the writer.
    void save(settings::SaveTrigger trigger) override;
    // The window moved: every so many moves ask for a save.
    void windowMoved(int& moveSaveCountdown);
    // The window's place as the file holds it (lines 13 to 16), which the file keeps apart
    // from the window's place now.
    settings::FormGeometry savedGeometry() const { return fileOnly_.savedGeometry(); }
    // The gates' context, with whether a file is being applied now.
    settings::SaveContext saveContext() const;
    // Lines 6 and 7, which the start and the housekeeping read.
    bool autoStartSecondInstance() const { return fileOnly_.AutoStartSecondInstance; }
    bool openPortAfterStart() const { return fileOnly_.OpenPortAfterStart; }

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
    // The modules' values with the lines only the file keeps laid over them
    // (settings_file_values.cpp).
    settings::SettingsSnapshot snapshot() const;
    // The file read, laid over the modules' values; or a new file's values given to them.
    void apply(const settings::ConfigRead& read);
    void applyDefaults(const settings::SettingsSnapshot& defaults);
    // The line the port runs, as lines 1 to 5 of a write take it.
    settings::SerialLineTexts lineTexts() const;
    const SettingsModules& modules() const;
    // Takes the lines only the file keeps from those the file read.
    void keepOwnLines(const settings::ConfigRead& read);
    void paceGeometrySave();

    SettingsHost& host_;
    std::optional<SettingsModules> modules_;
    // A file is being applied: the changes it sets off save nothing meanwhile.
    bool applying_ = false;
    settings::SavePacer geometrySaves_;
    QTimer* geometrySaveTimer_ = nullptr;
    // The lines no module keeps, only the file: each instance's port, the second copy's start
    // and the port opened after the start, and the window's stored place.
    static constexpr std::array<int, 8> kFileOnlyLines{1, 2, 6, 7, 13, 14, 15, 16};
    // Those lines as the file keeps them; the snapshot's other values stay as a new one has them.
    settings::SettingsSnapshot fileOnly_;
};

} // namespace travik
