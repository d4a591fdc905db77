// The housekeeping timer: the deferred work of the main window, one 120 ms tick at a time.
#include "app/about_area.h"
#include "app/form1.h"
#include "app/lamp.h"
#include "core/app/housekeeping_actions.h"
#include "core/app/housekeeping_tick.h"
#include "discovery/device_discovery.h"
#include "firmware/bootloader_download.h"
#include "platform/instance_registry.h"
#include "settings/settings_file.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"

#include <QProcess>
#include <QTimer>

namespace travik {

namespace {

// The actions the housekeeping tick can ask for. The tick decides which actions run and when, and
// this class carries them out on the window, the about area and device discovery.
class WindowHousekeeping final : public app::HousekeepingActions {
public:
    WindowHousekeeping(TForm1& form, AboutArea& about, DeviceDiscovery& discovery)
        : form_(form), about_(about), discovery_(discovery) {}

    bool autoStartSecondInstance() const override {
        return form_.settingsFile().autoStartSecondInstance();
    }
    bool openPortAfterStart() const override { return form_.settingsFile().openPortAfterStart(); }
    int commandLineMode() const override { return form_.state().CommandLineMode; }
    bool portOpen() const override { return form_.portSession().isOpen(); }
    bool siblingRunning(app::Sibling sibling) const override {
        const QString& title =
            sibling == app::Sibling::First ? FirstInstanceTitle : SecondInstanceTitle;
        // A sibling counts as running when the instance registry reports its window title as held.
        // The title is FirstInstanceTitle or SecondInstanceTitle, chosen by which sibling is asked
        // about.
        return InstanceRegistry().isHeld(title.toStdString());
    }
    void startSibling() override { form_.StartSiblingCopy(); }
    void reloadSettings() override {
        // The bootloader-tool mode writes no settings and runs the line as its project says:
        // the file's port and rate are not its own.
        if (!form_.bootloader().toolMode())
            form_.settingsFile().read();
    }
    // The port-list calls from here through endListRebuild form one rebuild that begins here and
    // ends there.
    void beginListRebuild() override { form_.portPanel().beginListRebuild(); }
    void fillPortList() override { form_.portPanel().fillPortList(); }
    void fillDeviceList() override { discovery_.fillDeviceList(); }
    void selectCurrentPort() override { form_.portPanel().selectCurrentPort(); }
    void fillBaudList() override { form_.portPanel().fillBaudList(); }
    void selectCurrentBaud() override { form_.portPanel().selectCurrentBaud(); }
    void applyPortSettings() override { form_.portPanel().applyPortSettings(); }
    // The COM lamp is enabled before the panel finishes its rebuild.
    void endListRebuild() override {
        form_.ComLed1->setEnabled(true);
        form_.portPanel().endListRebuild();
    }
    void restoreReceiveView() override { form_.reception().showPickedView(); }
    // This uses the toggle, so it hides the about text only when it is called while that text is
    // shown.
    void hideAboutText() override { about_.toggleAboutText(); }
    void openPort() override {
        // In bootloader-tool mode the download opens the port itself, instead of the port session
        // opening the chosen port.
        if (form_.bootloader().toolMode())
            form_.bootloader().openPortAfterStart();
        else
            form_.portSession().openChosen();
    }
    // Setting ConfigReady marks the settings as writable from this point on.
    void markSettingsWritable() override { form_.state().ConfigReady = true; }

private:
    TForm1& form_;
    AboutArea& about_;
    DeviceDiscovery& discovery_;
};

} // namespace

void TForm1::connectHousekeeping() {
    // Each timeout runs one tick, and the timer starts as soon as it is connected.
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer3->start();
}

void TForm1::StartSiblingCopy() {
    // Starts a detached copy of the same executable with no arguments, using the data directory as
    // its working directory, so it keeps running after this process ends.
    QProcess::startDetached(state_.ModulePath, {}, state_.DataDirectory);
}

// One tick: the housekeeping decides, the window and its modules act.
void TForm1::Timer3Timer() {
    // A new adapter is built on the stack for each tick. It holds only references, so it costs
    // little to build and never outlives the window.
    WindowHousekeeping actions(*this, *about_, *discovery_);
    // state_.Housekeeping keeps what the tick decides from one tick to the next.
    app::RunHousekeepingTick(state_.Housekeeping, actions);
}

} // namespace travik
