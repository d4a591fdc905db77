// Entry point: instance role, the project-file gate and the windows, in that order.
#include "app/form1.h"
#include "app/launch.h"
#include "app/travik_application.h"
#include "platform/font_configuration.h"
#include "platform/instance_registry.h"
#include "platform/module_info.h"
#include "platform/process_scan.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace travik;
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // The gate runs before any Qt object exists. A refused project file ends the process with
    // status 1 and one line on stderr.
    if (auto gate = checkProjectFile(arguments, systemLanguageId()); !gate) {
        std::fprintf(stderr, "%s\n", gate.error().c_str());
        return 1;
    }
    // The returned jthread lives until main returns, and a jthread joins when it is destroyed.
    const std::jthread fontConfiguration = readFontConfigurationAhead();

    endFirstProcessNamed("RAppID_BL.exe", ::getpid());

    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromLocal8Bit(a.c_str());
    LaunchContext launch = describeThisProcess(args);
    InstanceRegistry registry;
    claimInstanceRole(registry, launch);

    TravikApplication app(argc, argv);
    return TravikApplication::runGuarded([&] {
        TForm1 Form1(launch);
        Form1.show();
        const int status = app.exec();
        // A nonzero status from the event loop wins; otherwise the window's own exit status is
        // returned.
        return status != 0 ? status : Form1.exitStatus();
    });
}
