#pragma once

#include "core/app/housekeeping_state.h"
#include "core/common/localized_text.h"

#include <QString>

namespace travik {

inline const QString FirstInstanceTitle = QStringLiteral("Travik : 1");
inline const QString SecondInstanceTitle = QStringLiteral("Travik : 2");

// What several subsystems share, under the names the handlers use, in blocks by subsystem.
// Owned by the main window; what only one subsystem uses is in its module.
struct MainState {
    // Instance role, decided once at start.
    int InstanceIndex = 0;
    QString MainWindowTitle;
    QString ModulePath;
    QString ModuleBaseName;

    // Window life.
    int UiLanguage = 1033;
    int CommandLineMode = 0;
    bool ConfigReady = false;
    QString DataDirectory;
    int ListPanelWidth = 530;
    int MoveSaveCountdown = 5;
    app::HousekeepingState Housekeeping;

    // Settings file.
    bool AutoStartSecondInstance = false;
    bool OpenPortAfterStart = false;

    bool IsFirstInstance() const { return MainWindowTitle == FirstInstanceTitle; }
    bool IsSecondInstance() const {
        return InstanceIndex == 1 && MainWindowTitle == SecondInstanceTitle;
    }
    bool Chinese() const { return UiLanguage == kChineseLanguage; }
};

} // namespace travik
