// The start-up sequence of the main window and the countdown that finishes it.
#include "app/form1.h"
#include "peers/pty_pair.h"
#include "platform/com_port.h"
#include "support/recording_serial_port.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace travik::test {
namespace {

// A settings file as the first start writes it, then edited by hand: {line, value} pairs.
void writeSettings(WindowFixture& fixture,
                   std::initializer_list<std::pair<int, std::string>> values) {
    fixture.create().show();
    fixture.destroy();
    const SettingsFile file(fixture.dataDir());
    for (const auto& [line, value] : values)
        file.setValue(line, value);
}

TEST(StartupWindow, ThePortOpensAtTheEndOfTheCountdownWhenTheSettingsAskForIt) {
    for (bool userOpensFirst : {false, true}) {
        SCOPED_TRACE(userOpensFirst ? "opened by the user" : "closed");
        PtyPair pty;
        WindowFixture fixture;
        fixture.bindPort(20, pty.devicePath());
        writeSettings(fixture, {{1, "COM20"}, {7, "1"}});
        TForm1& form = fixture.create();
        form.Timer3->stop();
        form.show();
        EXPECT_EQ(form.ComboBox1->currentText(), "COM20");
        if (userOpensFirst)
            form.ButtonM200->click();
        for (int tick = 1; tick < 10; ++tick)
            form.Timer3Timer();
        EXPECT_EQ(form.ComPort1().connected(), userOpensFirst);
        EXPECT_EQ(form.state().ConfigReady, 0);

        form.Timer3Timer();
        EXPECT_TRUE(form.ComPort1().connected());
        EXPECT_TRUE(form.portSession().isOpen());
        EXPECT_EQ(form.state().ConfigReady, 1);
        EXPECT_TRUE(fixture.boxes().empty());
    }
}

TEST(StartupWindow, WithoutTheSettingThePortStaysClosedButSavingStarts) {
    PtyPair pty;
    WindowFixture fixture;
    fixture.bindPort(20, pty.devicePath());
    writeSettings(fixture, {{1, "COM20"}});
    TForm1& form = fixture.create();
    form.Timer3->stop();
    form.show();
    for (int tick = 0; tick < 12; ++tick)
        form.Timer3Timer();
    EXPECT_FALSE(form.ComPort1().connected());
    EXPECT_EQ(form.state().ConfigReady, 1);
}

// The line settings remembered in the file are those the port opens with.
TEST(StartupWindow, ThePortOpensWithTheRememberedLineSettings) {
    const std::pair<std::string, int> rates[] = {{"57600", 57600}, {"Custom", 250000}};
    for (const auto& [rate, bitsPerSecond] : rates) {
        SCOPED_TRACE(rate);
        WindowFixture fixture;
        const std::string adapter = (fixture.dataDir() / "ttyV20").string();
        fixture.dataDir().write("ttyV20", "");
        fixture.bindPort(20, adapter);
        writeSettings(fixture,
                      {{1, "COM20"}, {3, rate}, {4, "Even"}, {5, "2"}, {7, "1"}, {10, "250000"}});
        auto port = std::make_unique<RecordingSerialPort>();
        RecordingSerialPort& line = *port;
        WindowFixture::Options options;
        options.serialPort = std::move(port);
        TForm1& form = fixture.create(std::move(options));
        form.Timer3->stop();
        form.show();
        for (int tick = 0; tick < 10; ++tick)
            form.Timer3Timer();
        ASSERT_TRUE(line.isOpen());
        EXPECT_EQ(line.calls().front().op, RecordingSerialPort::Op::Open);
        EXPECT_EQ(line.calls().front().path, QString::fromStdString(adapter));
        EXPECT_EQ(line.lineSettings(),
                  (LineSettings{bitsPerSecond, 8, Parity::Even, StopBits::Two}));
    }
}

// The baud list depends on the chip of the port, known only once the device list is filled:
// the remembered rate of a CH340 port is one that standard ports do not offer.
TEST(StartupWindow, ListsAreFilledBeforeTheRememberedRateIsApplied) {
    WindowFixture fixture;
    writeSettings(fixture, {{1, "COM3"}, {3, "2000000"}});
    WindowFixture::Options options;
    options.devices = {WindowFixture::ch340("ttyUSB0")};
    TForm1& form = fixture.create(std::move(options));
    form.show();
    EXPECT_EQ(form.ComboBox1->currentText(), "COM3");
    EXPECT_EQ(form.ComboBox2->count(), 24);
    EXPECT_EQ(form.ComboBox2->currentText(), "2000000");
    EXPECT_EQ(form.ComboBox2->currentIndex(), 23);
    EXPECT_EQ(form.ComPort1().baudText(), "2000000");
    EXPECT_TRUE(form.Label6->text().contains("USB-SERIAL CH340 (COM3)"));
    EXPECT_TRUE(form.ComboBox1->isEnabled());
    EXPECT_TRUE(form.ComboBox2->isEnabled());
}

// The list interval comes from the file; one that would stop the timer or is no number gives
// 100 ms, and the rest of the start goes on.
TEST(StartupWindow, ListTimerTakesTheIntervalFromTheFileWithTheEditsRule) {
    const std::pair<std::string, int> cases[] = {
        {"250", 250}, {"0", 100}, {"-5", 100}, {"abc", 100}};
    for (const auto& [text, interval] : cases) {
        SCOPED_TRACE(text);
        WindowFixture fixture;
        writeSettings(fixture, {{22, text}});
        TForm1& form = fixture.create();
        form.show();
        EXPECT_EQ(form.Edit_Strings_Timer->text(), QString::fromStdString(text));
        EXPECT_EQ(form.Timer4->interval(), interval);
        EXPECT_EQ(form.state().Housekeeping.StartupCountdown, 10);
        EXPECT_EQ(form.state().InstanceIndex, -1);
    }
}

// The start shows the about text over the receive area and the countdown takes it away two
// ticks later, also while the about button cannot be pressed.
TEST(StartupWindow, TheAboutTextComesWithTheStartAndGoesAtCountdownEight) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.Timer3->stop();
    form.show();
    ASSERT_NE(form.AboutMemo, nullptr);
    EXPECT_EQ(form.Panel1->currentWidget(), static_cast<QWidget*>(form.AboutMemo));
    EXPECT_FALSE(form.AboutMemo->toPlainText().trimmed().isEmpty());

    form.ButtonM101->setEnabled(false);
    form.Timer3Timer();
    EXPECT_NE(form.AboutMemo, nullptr);
    form.Timer3Timer();
    EXPECT_EQ(form.AboutMemo, nullptr);
    EXPECT_EQ(form.Panel1->currentWidget(), static_cast<QWidget*>(form.RichEdit1));
    EXPECT_EQ(form.state().Housekeeping.ViewRestoreCountdown, 1);

    form.ButtonM101->setEnabled(true);
    form.ButtonM101->click();
    EXPECT_EQ(form.Panel1->currentWidget(), static_cast<QWidget*>(form.AboutMemo));
    form.ButtonM101->click();
    EXPECT_EQ(form.Panel1->currentWidget(), static_cast<QWidget*>(form.RichEdit1));
}

} // namespace
} // namespace travik::test
