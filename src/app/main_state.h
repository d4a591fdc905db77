#pragma once

#include <QString>
#include <cstdint>

namespace travik {

inline const QString FirstInstanceTitle = QStringLiteral("Travik : 1");
inline const QString SecondInstanceTitle = QStringLiteral("Travik : 2");

// The program-wide state that the windows share, under the names the handlers use. Owned by
// the main window; each subsystem adds its own fields here.
struct MainState {
    // Instance role, decided once at start.
    int InstanceIndex = 0;
    QString MainWindowTitle;
    QString ModulePath;
    QString ModuleBaseName;

    // Window life.
    int UiLanguage = 1033;
    int CommandLineMode = 0;
    int ConfigReady = 0;
    QString DataDirectory;
    int ListPanelWidth = 530;
    int MoveSaveCountdown = 5;
    int StartupCountdown = 0;
    bool PortListRebuildRequest = false;

    // Timing of the main-string send and of transfers, in milliseconds.
    std::int64_t SendStartTime = 0;
    std::int64_t SendEndTime = 0;
    std::int64_t SendElapsed = 0;

    bool IsFirstInstance() const { return MainWindowTitle == FirstInstanceTitle; }
    bool IsSecondInstance() const {
        return InstanceIndex == 1 && MainWindowTitle == SecondInstanceTitle;
    }
    bool Chinese() const { return UiLanguage == 2052; }
};

} // namespace travik
