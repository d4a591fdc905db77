#pragma once

#include "core/app/housekeeping_state.h"
#include "core/common/localized_text.h"

#include <QString>

namespace travik {

inline const QString FirstInstanceTitle = QStringLiteral("Travik : 1");
inline const QString SecondInstanceTitle = QStringLiteral("Travik : 2");

// What is the window's own and several subsystems read, under the names the handlers use.
// Owned by the main window; a subsystem's own values are in its module.
struct MainState {
    // Instance role, decided once at start.
    int InstanceIndex = 0;
    QString MainWindowTitle;
    QString ModulePath;
    QString ModuleBaseName;

    // Window life.
    int UiLanguage = kEnglishLanguage;
    int CommandLineMode = 0;
    bool ConfigReady = false;
    QString DataDirectory;
    int ListPanelWidth = 530;
    int MoveSaveCountdown = 5;
    app::HousekeepingState Housekeeping;

    bool IsFirstInstance() const { return MainWindowTitle == FirstInstanceTitle; }
    bool IsSecondInstance() const {
        return InstanceIndex == 1 && MainWindowTitle == SecondInstanceTitle;
    }
    bool Chinese() const { return UiLanguage == kChineseLanguage; }
};

} // namespace travik
