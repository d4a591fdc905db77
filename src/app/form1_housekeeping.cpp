// The housekeeping timer: the deferred work of the main window, one 120 ms tick at a time.
#include "app/form1.h"
#include "app/lamp.h"
#include "core/app/housekeeping_actions.h"
#include "core/app/housekeeping_tick.h"
#include "firmware/bootloader_download.h"
#include "platform/instance_registry.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"

#include <QProcess>
#include <QTimer>

namespace travik {

namespace {

class WindowHousekeeping final : public app::HousekeepingActions {
public:
    WindowHousekeeping(TForm1& form, MainState& state) : form_(form), state_(state) {}

    bool autoStartSecondInstance() const override { return state_.AutoStartSecondInstance; }
    bool openPortAfterStart() const override { return state_.OpenPortAfterStart; }
    int commandLineMode() const override { return state_.CommandLineMode; }
    bool portOpen() const override { return form_.portSession().isOpen(); }
    bool siblingRunning(app::Sibling sibling) const override {
        const QString& title =
            sibling == app::Sibling::First ? FirstInstanceTitle : SecondInstanceTitle;
        return InstanceRegistry().isHeld(title.toStdString());
    }
    void startSibling() override { form_.StartSiblingCopy(); }
    void reloadSettings() override {
        // The bootloader-tool mode writes no settings and runs the line as its project says:
        // the file's port and rate are not its own.
        if (!form_.bootloader().toolMode())
            form_.ReadConfigFile();
    }
    void beginListRebuild() override { form_.portPanel().beginListRebuild(); }
    void fillPortList() override { form_.FillPortList(); }
    void fillDeviceList() override { form_.FillDeviceList(); }
    void selectCurrentPort() override { form_.SelectCurrentPort(); }
    void fillBaudList() override { form_.FillBaudList(); }
    void selectCurrentBaud() override { form_.SelectCurrentBaud(); }
    void applyPortSettings() override { form_.ApplyPortSettings(); }
    void endListRebuild() override {
        form_.ComLed1->setEnabled(true);
        form_.portPanel().endListRebuild();
    }
    void restoreReceiveView() override { form_.reception().showPickedView(); }
    void hideAboutText() override { form_.ButtonM101Click(); }
    void openPort() override {
        if (form_.bootloader().toolMode())
            form_.bootloader().openPortAfterStart();
        else
            form_.portSession().openChosen();
    }
    void markSettingsWritable() override { state_.ConfigReady = true; }

private:
    TForm1& form_;
    MainState& state_;
};

// One tick: the housekeeping decides, the window acts.
void housekeepingTick(TForm1& form, MainState& state) {
    WindowHousekeeping actions(form, state);
    app::RunHousekeepingTick(state.Housekeeping, actions);
}

} // namespace

void TForm1::connectHousekeeping() {
    connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
    Timer3->start();
}

void TForm1::StartSiblingCopy() {
    QProcess::startDetached(state_.ModulePath, {}, state_.DataDirectory);
}

void TForm1::Timer3Timer() {
    housekeepingTick(*this, state_);
}

} // namespace travik
