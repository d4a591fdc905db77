// The terminal's handlers in the main window on a real serial line: one end of a pseudo-terminal
// pair bound as COM20 in the COM number file, the test playing the device at the other end.
// termios2 comes from the kernel headers, so this file leaves glibc's <termios.h> out.
#include "app/status_bar.h"
#include "peers/pty_pair.h"
#include "platform/com_port.h"
#include "support/qt_wait.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <asm/termbits.h>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <sys/ioctl.h>
#include <thread>

namespace {

using travik::TForm1;
using travik::test::choose;
using travik::test::expectPortShownAs;
using travik::test::PtyPair;
using travik::test::SettingsFile;
using travik::test::shownText;
using travik::test::WindowFixture;
using namespace std::chrono_literals;

// The window started in `language` with COM20 bound to the pty, COM20 chosen and opened by its
// button.
TForm1& openCom20(WindowFixture& fixture, const PtyPair& pty, int language = 1033) {
    fixture.bindPort(20, pty.devicePath());
    WindowFixture::Options options;
    options.uiLanguage = language;
    TForm1& form = fixture.create(std::move(options));
    form.show();
    choose(form.ComboBox1, "COM20");
    form.ButtonM200->click();
    return form;
}

class TerminalOnPty : public testing::Test {
protected:
    TForm1& startAndOpenCom20() { return openCom20(fixture_, pty_); }

    std::uint32_t deviceRate() const {
        termios2 t{};
        EXPECT_EQ(ioctl(pty_.masterFd(), TCGETS2, &t), 0);
        return t.c_ospeed;
    }

    PtyPair pty_;
    WindowFixture fixture_;
};

TEST_F(TerminalOnPty, OpensCom20At115200AndShowsWhatTheFarEndTypesInBothViews) {
    TForm1& form = startAndOpenCom20();
    EXPECT_TRUE(travik::test::itemsOf(form.ComboBox1).contains("COM20"));
    EXPECT_EQ(form.ComboBox2->currentText(), "115200");
    ASSERT_TRUE(fixture_.boxes().empty()) << fixture_.boxes().front().toStdString();
    expectPortShownAs(form, true);
    EXPECT_EQ(deviceRate(), 115200u);

    pty_.write("hello\r\nwor");
    pty_.write(std::string("ld\0\r", 4));
    ASSERT_TRUE(WindowFixture::waitFor([&] { return form.reception().buffer().length() == 14; }));
    form.Timer2Timer();
    EXPECT_EQ(shownText(form.RichEdit1), QStringLiteral("hello\nworld "));
    EXPECT_EQ(shownText(form.RichEdit2), "68 65 6C 6C 6F 0D 0A \n77 6F 72 6C 64 00 0D ");
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelReceived), "14 bytes received!");

    // The CR held back ends the line once the next byte tells what it was.
    pty_.write("\n!");
    ASSERT_TRUE(WindowFixture::waitFor([&] { return form.reception().buffer().length() == 16; }));
    form.Timer2Timer();
    EXPECT_EQ(shownText(form.RichEdit1), QStringLiteral("hello\nworld \n!"));
    EXPECT_EQ(shownText(form.RichEdit2), "68 65 6C 6C 6F 0D 0A \n77 6F 72 6C 64 00 0D 0A \n21 ");

    // A key typed into a view goes to the far end, Ctrl+C as 0x03 while nothing is selected.
    const auto type = [&](int key, Qt::KeyboardModifiers modifiers, const char* text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(form.RichEdit1, &event);
    };
    const QPointF corner(1, 1);
    QMouseEvent click(QEvent::MouseButtonPress, corner, form.RichEdit1->mapToGlobal(corner),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.RichEdit1->viewport(), &click);
    ASSERT_FALSE(form.RichEdit1->hasSelection()) << "a click ends the selection the copy made";
    type(Qt::Key_Z, Qt::NoModifier, "z");
    type(Qt::Key_C, Qt::ControlModifier, "\x03");
    type(Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(pty_.read(3, 5s), "z\x03\x01");
    EXPECT_EQ(form.sendPipeline().bytesSent(), 3u);

    // The menu of the view selects all of it; Ctrl+C then copies and sends nothing.
    emit form.RichEdit1->customContextMenuRequested(QPoint(5, 5));
    form.PopupMenu1->findChild<QAction*>("SelectAll1")->trigger();
    form.PopupMenu1->hide();
    type(Qt::Key_C, Qt::ControlModifier, "\x03");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello\nworld \n!"));
    EXPECT_EQ(pty_.readUntilQuiet(100ms), "");
    EXPECT_EQ(form.sendPipeline().bytesSent(), 3u);
}

TEST_F(TerminalOnPty, HexTextWithCrc16IbmArrivesWithItsCrcLowByteFirst) {
    TForm1& form = startAndOpenCom20();
    ASSERT_TRUE(form.portSession().isOpen());
    choose(form.ComboBox3, "CRC16-IBM");
    form.CheckBoxM301->setChecked(true);
    form.CheckBoxM003->setChecked(false);
    form.CheckBoxM002->setChecked(true);
    form.Edit_Main->setText("01 02");
    form.ButtonM201->click();
    EXPECT_EQ(pty_.read(4, 5s), std::string("\x01\x02\x81\xE1", 4));
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelCrc), "CRC16-IBM: E181");
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelSent), "4 bytes transmited!");
}

TEST_F(TerminalOnPty, TimedSendWithALimitOfThreeSendsThreeFramesAndStopsItself) {
    TForm1& form = startAndOpenCom20();
    ASSERT_TRUE(form.portSession().isOpen());
    form.mainString().setSendLimit(3);
    form.Edit_Main->setText("AB");
    form.Edit_Main_Timer->setText("2");
    form.CheckBoxM001->setChecked(true);
    EXPECT_FALSE(form.Edit_Main_Timer->isEnabled());
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.CheckBoxM001->isChecked(); }));
    EXPECT_TRUE(form.Edit_Main_Timer->isEnabled());
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelCount),
              QString::fromUtf8("Cycle Send：3 Count！"));
    EXPECT_TRUE(form.StatusBar1->panelText(travik::StatusPanelCrc)
                    .startsWith(QString::fromUtf8("发送时间：")));

    // Whatever ticks were still queued are handled; then one frame of our own marks the end,
    // so that any extra timed frame would show before it.
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    form.Edit_Main->setText("Z");
    form.ButtonM201->click();
    EXPECT_EQ(pty_.read(15, 5s), "AB\r\nAB\r\nAB\r\nZ\r\n");
    EXPECT_EQ(form.sendPipeline().stringsSent(), 4);
}

TEST_F(TerminalOnPty, FarEndClosingDuringATimedSendGivesOnePortLostAndNoBusyLoop) {
    TForm1& form = startAndOpenCom20();
    ASSERT_TRUE(form.portSession().isOpen());
    form.mainString().setSendLimit(0);
    form.Edit_Main->setText("AB");
    form.Edit_Main_Timer->setText("1");
    form.CheckBoxM001->setChecked(true);
    ASSERT_TRUE(WindowFixture::waitFor([&] { return form.sendPipeline().stringsSent() >= 3; }));

    pty_.closeFarEnd();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.portSession().isOpen(); }));
    expectPortShownAs(form, false);
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "COM Closed!");
    EXPECT_FALSE(form.CheckBoxM001->isChecked()) << "the timed send stops with the port";
    EXPECT_TRUE(form.Edit_Main_Timer->isEnabled());
    EXPECT_TRUE(fixture_.boxes().empty());

    // A second report of the loss would write panel 0 again.
    form.StatusBar1->setPanelText(travik::StatusPanelState, "after the loss");
    ASSERT_TRUE(WindowFixture::waitFor([] {
        return travik::test::threadsNamed("serial reader") == 0;
    })) << "the reader of a dead line ends";
    EXPECT_EQ(travik::test::threadsNamed("precise timer"), 0);
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "after the loss");
    expectPortShownAs(form, false);
}

// A flood past the receive buffer's 16 MiB: the buffer fills up with the start of the stream and
// takes nothing more, so what is saved is exactly the beginning of what was sent; Clear All lets
// reception go on.
TEST_F(TerminalOnPty, AFloodPastTheReceiveBufferKeepsTheStartOfTheStreamUntilClearAll) {
    TForm1& form = startAndOpenCom20();
    ASSERT_TRUE(form.portSession().isOpen());
    constexpr std::uint32_t kHeld = travik::terminal::RxBuffer::kMaxLength;
    std::string sent(17'000'000, '\0');
    std::minstd_rand next(7);
    for (char& c : sent)
        c = char(next() >> 8);
    std::atomic<bool> written{false};
    std::thread farEnd([&] {
        pty_.write(sent);
        written = true;
    });
    const bool arrived = WindowFixture::waitFor([&] { return written.load(); }, 120s);
    farEnd.join();
    ASSERT_TRUE(arrived);
    ASSERT_TRUE(
        WindowFixture::waitFor([&] { return form.reception().buffer().length() == kHeld; }));
    form.Timer2Timer();
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState),
              QString::fromUtf8("接收缓冲区满，停止接收"));
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelReceived), "16777215 bytes received!");

    const auto saved = fixture_.dataDir() / "received.bin";
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return std::optional<QString>(QString::fromStdString(saved.string()));
    };
    form.ButtonM106Click();
    std::ifstream file(saved, std::ios::binary);
    const std::string held{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(held.size(), kHeld);
    EXPECT_TRUE(held == sent.substr(0, kHeld)) << "the saved bytes are not the stream's start";

    // What still comes of the flood after the clear is its tail, in order, then the new bytes.
    form.ButtonM102Click();
    pty_.write("after");
    const auto heldNow = [&] {
        return form.reception().buffer().inspect([](std::span<const std::uint8_t> bytes) {
            return std::string(bytes.begin(), bytes.end());
        });
    };
    ASSERT_TRUE(WindowFixture::waitFor([&] { return heldNow().ends_with("after"); }));
    const std::string before = heldNow().substr(0, heldNow().size() - 5);
    EXPECT_TRUE(sent.ends_with(before));
}

// A typed character goes as the code page of the interface language spells it; one that code
// page cannot spell is not sent, and the status bar says so.
TEST(TypedCharacterOnPty, GoesInTheCodePageOfTheInterfaceLanguage) {
    const struct {
        int language;
        const char* typed;
        std::string sent;
        const char* notice;
    } cases[] = {
        {2052, "中", "\xD6\xD0", nullptr},
        {1033, "é", "\xE9", nullptr},
        {2052, "😀", "", "字符“😀”不在 GBK 代码页中，未发送！"},
        {1033, "中", "", "The character “中” is not in code page windows-1252: nothing sent!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PtyPair pty;
        WindowFixture fixture;
        TForm1& form = openCom20(fixture, pty, c.language);
        ASSERT_TRUE(form.portSession().isOpen());
        form.StatusBar1->setPanelText(travik::StatusPanelState, "before");

        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(c.typed));
        QCoreApplication::sendEvent(form.RichEdit2, &key);
        EXPECT_EQ(pty.readUntilQuiet(100ms), c.sent);
        EXPECT_EQ(form.sendPipeline().bytesSent(), c.sent.size());
        EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState),
                  QString::fromUtf8(c.notice ? c.notice : "before"));
    }
}

// A setting the open port refuses is named on the status bar with the value the port keeps;
// the one in force stays, in the box and in the settings file.
TEST(LineSettingOnPty, ARefusedSettingIsNamedOnTheStatusBar) {
    const struct {
        int language;
        const char* notice;
        const char* refused;
        const char* kept;
    } cases[] = {{1033, "The port refused the stop bits setting: ", "1.5 (", "); the port keeps 1"},
                 {2052, "串口未接受停止位设置：", "1.5（", "），串口保持 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        PtyPair pty;
        WindowFixture fixture;
        TForm1& form = openCom20(fixture, pty, c.language);
        ASSERT_TRUE(form.portSession().isOpen());

        choose(form.ComComboBox2, "1.5");
        const QString panel0 = form.StatusBar1->panelText(travik::StatusPanelState);
        EXPECT_TRUE(panel0.startsWith(QString::fromUtf8(c.notice))) << panel0.toStdString();
        EXPECT_TRUE(panel0.startsWith(QString::fromUtf8(c.notice) + QString::fromUtf8(c.refused)))
            << panel0.toStdString();
        EXPECT_TRUE(panel0.endsWith(QString::fromUtf8(c.kept))) << panel0.toStdString();
        EXPECT_EQ(form.ComPort1().stopBitsText(), "1");
        EXPECT_EQ(form.ComComboBox2->currentText(), "1");
        EXPECT_EQ(SettingsFile(fixture.dataDir()).value(5), "1");

        // The port still takes the settings it can run with.
        choose(form.ComComboBox2, "2");
        EXPECT_EQ(form.ComPort1().stopBitsText(), "2");
        EXPECT_EQ(form.ComComboBox2->currentText(), "2");
    }
}

} // namespace
