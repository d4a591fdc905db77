// The port session and the send pipeline on a real pseudo-terminal: what the window is shown of
// an open, a failed open, a written frame and a lost line.
#include "core/common/localized_text.h"
#include "peers/pty_pair.h"
#include "platform/com_port.h"
#include "platform/serial_line.h"
#include "terminal/port_session.h"
#include "terminal/send_pipeline.h"

#include <QCheckBox>
#include <QComboBox>
#include <QObject>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using travik::StatusPanel;

namespace {

// Drops every serial event, so the line can be opened with a listener that reacts to nothing.
class Ignored : public travik::SerialEvents {
public:
    void lineErrorsReceived(travik::LineErrorSet) override {}
    void bytesReceived(const QByteArray&) override {}
    void breakReceived() override {}
    void portLost(const travik::SerialError&) override {}
};

// The window as the session and the pipeline see it: everything they show, in order.
class RecordingWindow : public travik::PortSessionView {
public:
    // Each notification is appended as a short word so a test can compare the whole sequence the
    // window was shown.
    void showPortState(bool open) override { shown.push_back(open ? "open" : "closed"); }
    void tellOpenFailed(travik::PortOpener opener) override {
        shown.push_back(opener == travik::PortOpener::ConnectMenu ? "connect failed"
                                                                  : "open failed");
    }
    void showPortLost(int language) override {
        shown.push_back("lost " + std::to_string(language));
    }
    int uiLanguage() const override { return 1033; }
    void showStatus(StatusPanel panel, const QString& text) override {
        // A panel keeps only its latest text.
        panels[panel] = text.toStdString();
    }
    QMessageBox::StandardButton ask(const QString&, QMessageBox::StandardButtons) override {
        // Every question is answered Ok.
        return QMessageBox::Ok;
    }

    std::vector<std::string> shown;
    std::map<StatusPanel, std::string> panels;
};

// Saves nothing, so the pipeline's save hook has no effect.
class NoSaves : public travik::settings::SettingsSaver {
public:
    void save(travik::settings::SaveTrigger) override {}
};

// One pseudo-terminal wired through a ComPort to a PortSession and a recording window; members are
// declared so that session comes after the port, list and window it takes.
struct Line {
    explicit Line(std::string device = {}) {
        port.setPort(QStringLiteral("COM20"));
        port.line().setEvents(&events, &context);
        // An empty device means the pty's own path, and any other path, such as a missing one,
        // makes the open fail. The resolver reads path when called, so setting it here after the
        // port is built still takes effect.
        path = device.empty() ? cable.devicePath() : device;
    }
    travik::test::PtyPair cable;
    std::string path;
    Ignored events;
    QObject context;
    travik::ComPort port{std::make_unique<travik::SerialLine>(),
                         [this](const std::string&) { return std::optional(path); }};
    RecordingWindow window;
    QComboBox portList;
    travik::PortSession session{port, portList, window};
};

TEST(PortSession, OpensOnceClosesAndTellsTheOpenerWhenThePortCannotOpen) {
    Line line;
    ASSERT_TRUE(line.session.open(travik::PortOpener::OpenButton));
    EXPECT_TRUE(line.session.isOpen());
    // A second open of an open port succeeds without showing a second "open".
    EXPECT_TRUE(line.session.open(travik::PortOpener::ConnectMenu)) << "an open port stays open";
    line.session.close();
    EXPECT_FALSE(line.session.isOpen());
    EXPECT_EQ(line.window.shown, (std::vector<std::string>{"open", "closed"}));

    Line missing("/nonexistent/tty");
    EXPECT_FALSE(missing.session.open(travik::PortOpener::ConnectMenu));
    EXPECT_FALSE(missing.session.isOpen());
    // A failed open from the connect menu shows only "connect failed", with no state change.
    EXPECT_EQ(missing.window.shown, (std::vector<std::string>{"connect failed"}));
}

TEST(PortSession, ALostLineIsClosedToldAndStopsWhatRunsOnItInOrder) {
    Line line;
    std::vector<std::string> stops;
    line.session.whenLost([&] { stops.push_back("send list"); });
    line.session.whenLost([&] { stops.push_back("transfer"); });
    ASSERT_TRUE(line.session.open(travik::PortOpener::OpenButton));
    // The port is closed first, then the loss is shown with the language given, then the whenLost
    // callbacks run in the order they were registered.
    line.session.lineLost(travik::kChineseLanguage);
    EXPECT_FALSE(line.session.isOpen());
    EXPECT_EQ(line.window.shown, (std::vector<std::string>{"open", "closed", "lost 2052"}));
    EXPECT_EQ(stops, (std::vector<std::string>{"send list", "transfer"}));
}

TEST(PortSession, TheOpenButtonAsksForAPortUntilOneIsChosenAndTogglesTheLineThen) {
    Line line;
    // With an empty port list nothing is opened; only the state panel asks for a port.
    EXPECT_FALSE(line.session.openChosen());
    EXPECT_EQ(line.window.panels[StatusPanel::State], "Select a Port");
    EXPECT_TRUE(line.window.shown.empty()) << "nothing was opened";

    line.portList.addItem(QStringLiteral("COM20"));
    std::vector<bool> states;
    line.session.whenOpenedOrClosed([&](bool open) { states.push_back(open); });
    // toggle opens a closed port and closes an open one; the callback sees each change once, and
    // the openChosen call in between adds nothing.
    line.session.toggle();
    EXPECT_TRUE(line.session.isOpen());
    EXPECT_TRUE(line.session.openChosen()) << "an open port stays open";
    line.session.toggle();
    EXPECT_FALSE(line.session.isOpen());
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

// A failed write closes the line as lost, but only the line's own loss stops what runs on it:
// the send list's cycle, which stops itself after a failed write, would start again.
TEST(PortSession, AFailedWriteStopsOnlyWhatEveryLossStops) {
    Line line;
    std::vector<std::string> stops;
    line.session.whenClosedAsLost([&] { stops.push_back("timed send"); });
    line.session.whenLost([&] { stops.push_back("send list"); });
    ASSERT_TRUE(line.session.open(travik::PortOpener::OpenButton));
    // lose, as a failed write calls it, runs only the whenClosedAsLost callbacks; lineLost then
    // runs those and the whenLost ones, so "timed send" appears twice in all.
    line.session.lose(1033);
    EXPECT_EQ(stops, (std::vector<std::string>{"timed send"}));
    ASSERT_TRUE(line.session.open(travik::PortOpener::OpenButton));
    line.session.lineLost(1033);
    EXPECT_EQ(stops, (std::vector<std::string>{"timed send", "timed send", "send list"}));
}

TEST(SendPipeline, AWrittenFrameIsCountedAndAFailedWriteLosesTheLineCountingNothing) {
    Line line;
    QComboBox kindList;
    QCheckBox appendBox;
    NoSaves saves;
    travik::SendPipeline pipeline({&kindList, &appendBox}, line.session, line.port, line.window,
                                  saves);
    const bool crlf = true;

    // While the port is closed the entry is refused and nothing is counted.
    EXPECT_EQ(pipeline.sendListEntry({"AB", false}, crlf, 1033),
              travik::ListSendResult::PortClosed);
    EXPECT_EQ(pipeline.bytesSent(), 0u);

    ASSERT_TRUE(line.session.open(travik::PortOpener::OpenButton));
    // Hex entry "41 42" gives the bytes A and B; with CR LF the far end reads four bytes, counted
    // as one string of length 4.
    EXPECT_EQ(pipeline.sendListEntry({"41 42", true}, crlf, 1033), travik::ListSendResult::Done);
    EXPECT_EQ(line.cable.read(4, 2s), "AB\r\n");
    EXPECT_EQ(pipeline.bytesSent(), 4u);
    EXPECT_EQ(pipeline.stringsSent(), 1);
    EXPECT_EQ(pipeline.lastSendLength(), 4);
    EXPECT_FALSE(pipeline.hexParseFailed());

    // With the far end closed the next write fails: the session closes as lost, shown with the
    // caller's language, and the counters keep their earlier values.
    line.cable.closeFarEnd();
    EXPECT_EQ(pipeline.sendListEntry({"CD", false}, crlf, 1033), travik::ListSendResult::PortLost);
    EXPECT_FALSE(line.session.isOpen());
    EXPECT_EQ(line.window.shown.back(), "lost 1033");
    EXPECT_EQ(pipeline.bytesSent(), 4u);
    EXPECT_EQ(pipeline.stringsSent(), 1);
}

} // namespace
