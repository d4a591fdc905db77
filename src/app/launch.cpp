/*
 * Settles what the process knows before any window exists. checkProjectFile refuses a named
 * project file that is irregular or will not open for update. describeThisProcess gathers the
 * path, language and directory, claimInstanceRole may replace the index and title with a claimed
 * role, and takeLaunch copies the result into the window's state.
 */
#include "app/launch.h"

#include "app/main_state.h"
#include "core/common/localized_text.h"
#include "core/common/regular_file.h"
#include "core/common/system_error_text.h"
#include "platform/instance_registry.h"
#include "platform/module_info.h"

#include <QDir>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace travik {

Expected<void, std::string> checkProjectFile(const std::vector<std::string>& arguments,
                                             int uiLanguage) {
    // Any count other than two, none included, passes without a check.
    if (arguments.size() != 2)
        return {};
    const std::string& path = arguments[1];
    const auto refused = [&](std::string_view reason) {
        const std::string why(reason);
        return unexpected(uiLanguage == kChineseLanguage
                              ? "travik：无法打开项目文件 '" + path + "'：" + why
                              : "travik: cannot open project file '" + path + "': " + why);
    };
    if (const auto irregular = IrregularFileReason(path.c_str()))
        return refused(irregular->in(uiLanguage));
    // Mode "r+" needs both read and write access and fails on a missing file, so one open tests
    // all three. errno is read right after the failing call.
    std::FILE* file = std::fopen(path.c_str(), "r+");
    if (!file)
        return refused(SystemErrorText(errno, uiLanguage));
    std::fclose(file);
    return {};
}

void claimInstanceRole(InstanceRegistry& registry, LaunchContext& context) {
    // When neither role can be taken, the index and title stay as describeThisProcess set them,
    // that is index 0 and the base name.
    if (registry.tryAcquire(FirstInstanceTitle.toStdString())) {
        context.InstanceIndex = 0;
        context.MainWindowTitle = FirstInstanceTitle;
    } else if (registry.tryAcquire(SecondInstanceTitle.toStdString())) {
        context.InstanceIndex = 1;
        context.MainWindowTitle = SecondInstanceTitle;
    }
}

void takeLaunch(MainState& state, const LaunchContext& launch) {
    state.InstanceIndex = launch.InstanceIndex;
    state.MainWindowTitle = launch.MainWindowTitle;
    state.ModulePath = launch.ModulePath;
    // The argument count excludes the program itself, so a single project file gives 1 and two
    // arguments give 2.
    state.CommandLineMode = static_cast<int>(launch.Arguments.size());
    state.ConfigReady = false;
    state.MoveSaveCountdown = 5;
    state.UiLanguage = launch.UiLanguage;
    // From here on the whole file name stands for the executable, extension included.
    state.ModuleBaseName = launch.ModulePath.section(QLatin1Char('/'), -1);
    state.DataDirectory = launch.WorkingDirectory;
    state.Housekeeping.PortListRebuildRequest = false;
}

LaunchContext describeThisProcess(const QStringList& arguments) {
    LaunchContext context;
    context.InstanceIndex = 0;
    context.ModulePath = QString::fromStdString(executablePath());
    context.ModuleBaseName = QString::fromStdString(baseNameOf(fileNameOf(executablePath())));
    context.MainWindowTitle = context.ModuleBaseName;
    context.Arguments = arguments;
    context.UiLanguage = systemLanguageId();
    context.WorkingDirectory = QDir::currentPath();
    return context;
}

} // namespace travik
