#pragma once

#include "core/common/expected.h"
#include "core/common/localized_text.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace travik {

class InstanceRegistry;
struct MainState;

// What the entry point decides before any window exists.
struct LaunchContext {
    int InstanceIndex = 0;
    QString MainWindowTitle;
    QString ModulePath;
    QString ModuleBaseName;
    QStringList Arguments; // without the program itself
    int UiLanguage = kEnglishLanguage;
    QString WorkingDirectory;
};

// With exactly two arguments the second names a project file that must exist and open for
// reading and writing; the error is one line naming the file and the reason, in the interface
// language.
Expected<void, std::string> checkProjectFile(const std::vector<std::string>& arguments,
                                             int uiLanguage);

// First instance when "Travik : 1" is free, second when "Travik : 2" is, else the base name.
// The roles are taken, not only looked at, so two copies started together cannot both win.
void claimInstanceRole(InstanceRegistry& registry, LaunchContext& context);

// The window's state as the launch decides it: role, title, module, language, data directory,
// and no settings read yet.
void takeLaunch(MainState& state, const LaunchContext& launch);

// Instance index, module path and base name, language and working directory of this process.
LaunchContext describeThisProcess(const QStringList& arguments);

} // namespace travik
