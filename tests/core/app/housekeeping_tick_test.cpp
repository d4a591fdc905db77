/*
 * Drives RunHousekeepingTick one tick at a time against a RecordingWindow, which stands in for the
 * main window's HousekeepingActions and logs each requested action with its tick number. Device
 * notifications pass through DecideDeviceChange into the refresh part of HousekeepingState. The
 * tests therefore cover the whole path from an arrival or removal to the delayed list refresh and
 * the optional start of a missing sibling copy. They also cover the startup countdown and the
 * receive-view restore countdown. Each test reads the log back by action name and tick.
 */
#include "core/app/housekeeping_tick.h"
#include "core/discovery/device_change.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace travik::app {
namespace {

// A main window that records, tick by tick, what the housekeeping timer asks of it.
class RecordingWindow : public HousekeepingActions {
public:
    bool autoStart = false;
    bool openAfterStart = false;
    int arguments = 0;
    bool open = false;
    // Both siblings count as running unless a test says otherwise, so by default no restart can
    // happen.
    bool firstRunning = true;
    bool secondRunning = true;
    // Set by Housekeeping::run before each tick, so each record carries the number of the tick
    // that asked for it.
    int tick = 0;
    // Each entry reads "<tick> <action>", for example "10 fillPortList".
    std::vector<std::string> calls;

    bool autoStartSecondInstance() const override { return autoStart; }
    bool openPortAfterStart() const override { return openAfterStart; }
    int commandLineMode() const override { return arguments; }
    bool portOpen() const override { return open; }
    bool siblingRunning(Sibling s) const override {
        return s == Sibling::First ? firstRunning : secondRunning;
    }

    void startSibling() override { record("startSibling"); }
    void reloadSettings() override { record("reloadSettings"); }
    void beginListRebuild() override { record("beginListRebuild"); }
    void fillPortList() override { record("fillPortList"); }
    void fillDeviceList() override { record("fillDeviceList"); }
    void selectCurrentPort() override { record("selectCurrentPort"); }
    void fillBaudList() override { record("fillBaudList"); }
    void selectCurrentBaud() override { record("selectCurrentBaud"); }
    void applyPortSettings() override { record("applyPortSettings"); }
    void endListRebuild() override { record("endListRebuild"); }
    void restoreReceiveView() override { record("restoreReceiveView"); }
    void hideAboutText() override { record("hideAboutText"); }
    void openPort() override {
        record("openPort");
        // openPort also marks the port open, so later ticks see it as open, as they would after a
        // real open.
        open = true;
    }
    void markSettingsWritable() override { record("markSettingsWritable"); }

    // The ticks at which `call` happened.
    std::vector<int> ticksOf(const std::string& call) const {
        std::vector<int> ticks;
        for (const std::string& c : calls) {
            // Splits each entry at its first space: "17 reloadSettings" matches reloadSettings,
            // and stoi reads the leading 17, stopping at the space.
            if (c.substr(c.find(' ') + 1) == call)
                ticks.push_back(std::stoi(c));
        }
        return ticks;
    }

private:
    void record(const std::string& call) { calls.push_back(std::to_string(tick) + " " + call); }
};

struct Housekeeping {
    HousekeepingState state;
    RecordingWindow window;

    // A device notification as the main window hands it on: the requests it decides are set.
    void notify(discovery::DeviceEvent event, int instanceIndex = 0) {
        // The state is taken as a DeviceRefreshState reference, and the decision's new state is
        // written back through it, so the countdown fields of HousekeepingState stay as they were.
        discovery::DeviceRefreshState& refresh = state;
        refresh = discovery::DecideDeviceChange(refresh, {event, discovery::DeviceKind::Port},
                                                instanceIndex, 1033)
                      .state;
    }
    // arrival takes the index of the copy that receives it; removal always passes 0.
    void arrival(int instanceIndex) { notify(discovery::DeviceEvent::Arrival, instanceIndex); }
    void removal() { notify(discovery::DeviceEvent::Removal); }

    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            // The tick counter is raised before the call, so the first tick is 1 and an action on
            // the tenth tick of a fresh test is logged at 10.
            ++window.tick;
            RunHousekeepingTick(state, window);
        }
    }
};

TEST(Housekeeping, IdleTicksDoNothing) {
    Housekeeping h;
    // 300 ticks with no notification and no countdown set: nothing may be asked of the window.
    h.run(300);
    EXPECT_TRUE(h.window.calls.empty());
}

// An adapter raises several notifications in a row: one refresh 10 ticks after the last.
TEST(Housekeeping, ABurstOfArrivalsGivesOneRefreshTenTicksAfterTheLast) {
    Housekeeping h;
    h.arrival(0);
    h.run(3);
    h.arrival(0);
    h.run(4);
    h.arrival(0);
    h.run(100);
    // The last arrival comes after 3 + 4 = 7 ticks, and ten ticks later is tick 17; three arrivals
    // still give only one refresh.
    EXPECT_EQ(h.window.ticksOf("reloadSettings"), std::vector<int>{17});
    EXPECT_EQ(h.window.ticksOf("fillPortList"), std::vector<int>{17});
    // Both siblings run by default, so an arrival starts none.
    EXPECT_TRUE(h.window.ticksOf("startSibling").empty());
}

TEST(Housekeeping, RefreshReloadsSettingsBeforeRebuildingTheListsInOrder) {
    Housekeeping h;
    h.arrival(0);
    h.run(10);
    // The settings are reloaded first, then the whole list rebuild runs between its begin and end
    // calls, all within the same tick.
    EXPECT_EQ(h.window.calls,
              (std::vector<std::string>{
                  "10 reloadSettings", "10 beginListRebuild", "10 fillPortList",
                  "10 fillDeviceList", "10 selectCurrentPort", "10 fillBaudList",
                  "10 selectCurrentBaud", "10 applyPortSettings", "10 endListRebuild"}));
}

TEST(Housekeeping, ARemovalRebuildsAtTenAndFiftyTicksWithoutReloadOrRestart) {
    Housekeeping h;
    h.window.autoStart = true;
    h.window.firstRunning = h.window.secondRunning = false;
    h.removal();
    h.run(200);
    // The first refresh comes 10 ticks after the removal and a follow-up comes 40 ticks after it;
    // with both siblings gone and auto start on, a removal alone still starts nothing.
    EXPECT_EQ(h.window.ticksOf("fillPortList"), (std::vector<int>{10, 50}));
    EXPECT_TRUE(h.window.ticksOf("reloadSettings").empty());
    EXPECT_TRUE(h.window.ticksOf("startSibling").empty());
}

TEST(Housekeeping, ANewEventDuringTheFollowUpStartsTheCountdownOver) {
    Housekeeping h;
    h.removal();
    h.run(15);
    h.removal();
    h.run(100);
    // The second removal at tick 15 restarts the delay: 15 + 10 = 25, then 25 + 40 = 65, and the
    // pending follow-up at 50 is dropped.
    EXPECT_EQ(h.window.ticksOf("fillPortList"), (std::vector<int>{10, 25, 65}));
}

struct RestartCase {
    const char* what;
    int instanceIndex;
    bool autoStart;
    int arguments;
    bool firstRunning;
    bool secondRunning;
    bool starts;
};

// Lets gtest name each case by its description instead of printing its raw bytes.
void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.what;
}

class SiblingRestart : public ::testing::TestWithParam<RestartCase> {};

TEST_P(SiblingRestart, AnArrivalStartsTheMissingSiblingWhenAsked) {
    const RestartCase c = GetParam();
    Housekeeping h;
    h.window.autoStart = c.autoStart;
    h.window.arguments = c.arguments;
    h.window.firstRunning = c.firstRunning;
    h.window.secondRunning = c.secondRunning;
    h.arrival(c.instanceIndex);
    h.run(60);
    // Any start happens in the same tick as the refresh, tick 10, and the settings reload happens
    // whether a sibling starts or not.
    EXPECT_EQ(h.window.ticksOf("startSibling"),
              c.starts ? std::vector<int>{10} : std::vector<int>{});
    EXPECT_EQ(h.window.ticksOf("reloadSettings"), std::vector<int>{10});
}

// Index 1 starts a missing first copy, -1 a missing second copy, and a third copy (index 0) never
// starts one; command-line mode 2 blocks the start, mode 1 does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiblingRestart,
    ::testing::Values(RestartCase{"second copy, first gone", 1, true, 0, false, true, true},
                      RestartCase{"second copy, first running", 1, true, 0, true, true, false},
                      RestartCase{"first copy, second gone", -1, true, 0, true, false, true},
                      RestartCase{"first copy, second running", -1, true, 0, true, true, false},
                      RestartCase{"first copy, auto start off", -1, false, 0, true, false, false},
                      RestartCase{"third copy", 0, true, 0, false, false, false},
                      RestartCase{"bootloader tool in a download", -1, true, 2, true, false, false},
                      RestartCase{"one argument", -1, true, 1, true, false, true}));

// With auto start off the request waits; the next refresh with auto start on acts on it.
TEST(Housekeeping, ARestartRequestWaitsWhileAutoStartIsOff) {
    Housekeeping h;
    h.window.secondRunning = false;
    h.arrival(-1);
    h.run(20);
    // The refresh at tick 10 leaves the request pending as 2, because auto start is off.
    EXPECT_EQ(h.state.InstanceRestartRequest, 2);
    h.window.autoStart = true;
    h.removal();
    h.run(20);
    // The removal at tick 20 refreshes at 30, where the pending request is carried out and then
    // cleared to 0.
    EXPECT_EQ(h.window.ticksOf("startSibling"), std::vector<int>{30});
    EXPECT_EQ(h.state.InstanceRestartRequest, 0);
}

TEST(Housekeeping, StartupCountdownHidesTheAboutTextAtEightAndFinishesAtZero) {
    Housekeeping h;
    h.window.openAfterStart = true;
    h.state.StartupCountdown = kStartupCountdownStart;
    h.run(100);
    // Counting down from kStartupCountdownStart, the about text goes at tick 2, the port opens and
    // settings become writable at tick 10, and the remaining ticks ask for nothing.
    EXPECT_EQ(h.window.calls, (std::vector<std::string>{"2 hideAboutText", "10 openPort",
                                                        "10 markSettingsWritable"}));
}

TEST(Housekeeping, CountdownLeavesAnOpenOrUnwantedPortAlone) {
    // Either the port is already open or opening is not wanted; both skip openPort, yet settings
    // still become writable at tick 10.
    for (const auto& [openAfterStart, alreadyOpen] : {std::pair{true, true}, {false, false}}) {
        Housekeeping h;
        h.window.openAfterStart = openAfterStart;
        h.window.open = alreadyOpen;
        h.state.StartupCountdown = kStartupCountdownStart;
        h.run(12);
        EXPECT_TRUE(h.window.ticksOf("openPort").empty());
        EXPECT_EQ(h.window.ticksOf("markSettingsWritable"), std::vector<int>{10});
        EXPECT_EQ(h.window.open, alreadyOpen);
    }
}

TEST(Housekeeping, ViewComesBackWhenItsCountdownRunsOut) {
    Housekeeping h;
    h.state.ViewRestoreCountdown = 200;
    h.run(5);
    h.state.ViewRestoreCountdown = 1;
    h.run(300);
    // Setting 1 after five ticks makes tick 6 restore the view, and only once, long before the
    // original 200 would have run out.
    EXPECT_EQ(h.window.ticksOf("restoreReceiveView"), std::vector<int>{6});
}

} // namespace
} // namespace travik::app
