// The housekeeping timer driving the main window: device refreshes and the settings re-read.
#include "app/form1.h"
#include "discovery/device_discovery.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

using discovery::DeviceChange;
using discovery::DeviceEvent;
using discovery::DeviceKind;

// A shown main window whose housekeeping ticks the test gives one by one, and a path that the
// test makes appear and disappear as COM20, as a plugged adapter would.
class HousekeepingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = &fixture.create();
        form->Timer3->stop();
        form->show();
        for (int i = 0; i < 10; ++i)
            form->Timer3Timer();
        ticks = 0;
        fixture.bindPort(20, adapter().string());
    }

    std::filesystem::path adapter() const { return fixture.dataDir() / "ttyV20"; }
    void plug() const { fixture.dataDir().write("ttyV20", ""); }
    void unplug() const { std::filesystem::remove(adapter()); }
    bool listed() const { return form->ComboBox1->findText("COM20") >= 0; }

    void runTo(int tick) {
        while (ticks < tick) {
            ++ticks;
            form->Timer3Timer();
        }
    }

    // The ticks up to `last` after which COM20's presence in the port list changed.
    std::vector<int> listChanges(int last) {
        std::vector<int> changes;
        bool was = listed();
        while (ticks < last) {
            runTo(ticks + 1);
            if (listed() != was)
                changes.push_back(ticks);
            was = listed();
        }
        return changes;
    }

    WindowFixture fixture;
    TForm1* form = nullptr;
    int ticks = 0;
};

TEST_F(HousekeepingWindow, ABurstOfNotificationsRebuildsOnceTenTicksAfterTheLast) {
    form->OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Interface});
    plug();
    runTo(3);
    form->OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    runTo(7);
    form->OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    EXPECT_EQ(listChanges(100), std::vector<int>{17});
}

// An arrival re-reads the settings file at the refresh; a removal does not. The handlers that
// the values set off save nothing while the file is applied.
TEST_F(HousekeepingWindow, AnArrivalRereadsTheSettingsAtTheRefresh) {
    const SettingsFile file(fixture.dataDir());
    file.setValue(9, "1");
    file.setValue(10, "500000");
    file.setValue(17, "40");
    const std::string edited = file.bytes();
    form->OnDeviceChange({DeviceEvent::Removal, DeviceKind::Port});
    runTo(60);
    EXPECT_EQ(form->Edit515->text(), "1000000");
    form->OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    runTo(69);
    EXPECT_EQ(form->Edit515->text(), "1000000");
    runTo(70);
    EXPECT_EQ(form->Edit515->text(), "500000");
    EXPECT_TRUE(form->CheckBoxM300->isChecked());
    EXPECT_EQ(form->sendList().rowCount(), 40);
    EXPECT_EQ(file.bytes(), edited);
}

// The system may not have finished with a removed device at the first rebuild: a second one
// follows 40 ticks later.
TEST_F(HousekeepingWindow, ARemovalRebuildsAtTenAndFiftyTicks) {
    plug();
    form->OnDeviceChange({DeviceEvent::Removal, DeviceKind::Interface});
    EXPECT_EQ(listChanges(10), std::vector<int>{10});
    unplug();
    EXPECT_EQ(listChanges(200), std::vector<int>{50});
}

// A bound path that appears while the program runs (one end of a socat pair started) is
// told like a plugged adapter, with no other action: the port is listed ten ticks on, and goes
// ten ticks after the path does.
TEST_F(HousekeepingWindow, ABoundPathComingAndGoingIsAPortArrivingAndLeaving) {
    const auto notified = [this] {
        return WindowFixture::waitFor(
            [this] { return form->state().Housekeeping.DeviceRefreshCountdown != 0; });
    };
    plug();
    ASSERT_TRUE(notified());
    EXPECT_EQ(form->state().Housekeeping.ConfigReloadRequest, 1);
    EXPECT_EQ(listChanges(ticks + 20), std::vector<int>{10});
    unplug();
    ASSERT_TRUE(notified());
    EXPECT_EQ(listChanges(ticks + 20), std::vector<int>{30});
    const QString log = form->deviceDiscovery().changeLog().join('\n');
    EXPECT_TRUE(log.contains("INSERT: DBT_DEVTYP_PORT"));
    EXPECT_TRUE(log.contains("REMOVE: DBT_DEVTYP_PORT"));
}

} // namespace
} // namespace travik::test
