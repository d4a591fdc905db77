/*
 * Checks the main window that WindowFixture builds, one fresh window per test: captions in the two
 * interface languages (2052 Chinese, 1033 English), designed timers, panels and menus, layout on
 * resize, the transfer clock, closing and shutdown order, and the guarded start of the
 * application.
 */
#include "app/form1.h"
#include "app/status_bar.h"
#include "app/travik_application.h"
#include "support/desktop_screen.h"
#include "support/window_fixture.h"
#include "transfer/file_transfer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

using travik::TForm1;

// Makes the window with only the interface language set, leaving every other option at the
// fixture's default.
TForm1& create(travik::test::WindowFixture& fixture, int language) {
    travik::test::WindowFixture::Options options;
    options.uiLanguage = language;
    return fixture.create(std::move(options));
}

TEST(MainWindow, ChineseCaptionsAsDesigned) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 2052);
    EXPECT_EQ(form.ButtonM200->text(), QString::fromUtf8("打开串口"));
    EXPECT_EQ(form.CheckBoxM003->text(), QString::fromUtf8("发送\"\\r\\n\""));
    EXPECT_EQ(form.GroupBox2->title(), QString::fromUtf8("多字符串发送功能区"));
    EXPECT_EQ(form.ButtonM110->width(), 66);
    EXPECT_EQ(form.windowTitle(), "Travik : 1");
    EXPECT_EQ(form.windowIcon().pixmap(32).size(), QSize(32, 32));
}

// English captions are kept exactly as designed, spelling and trailing spaces included, while some
// captions, tooltips and fonts keep their Chinese design.
TEST(MainWindow, EnglishCaptionsVerbatimWhileSomeStayChinese) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    EXPECT_EQ(form.ButtonM101->text(), "About ");
    EXPECT_EQ(form.Label7->text(), "Type ");
    EXPECT_EQ(form.Label200->text(), "Clik to Send");
    EXPECT_EQ(form.CheckBoxM003->text(), "Add\\r\\n");
    EXPECT_EQ(form.GroupBox1->title(), "Main Area");
    EXPECT_EQ(form.CheckBoxM300->text(), QString::fromUtf8("HEX 显示"));
    EXPECT_EQ(form.GroupBox4->title(), QString::fromUtf8("设备信息"));
    EXPECT_EQ(form.StatusBar1->toolTip(), QString::fromUtf8("双击状态栏可以清除窗口及收发计数！"));
    EXPECT_EQ(form.ButtonM100->toolTip(), QString::fromUtf8("显示串口设备信息列表"));
    EXPECT_EQ(form.ButtonM200->font().family(), "Tahoma");
    EXPECT_EQ(form.ButtonM200->font().pointSize(), 9);
    EXPECT_EQ(form.Label1->font().pointSize(), 8);
}

TEST(MainWindow, DesignedStatusPanelsTimersAndMenus) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    EXPECT_EQ(form.Timer2->interval(), 100);
    EXPECT_EQ(form.Timer3->interval(), 120);
    EXPECT_EQ(form.Timer4->interval(), 30);
    EXPECT_EQ(form.Timer5->interval(), 10);
    EXPECT_EQ(form.Delay_Save_Timer->interval(), 10);
    EXPECT_FALSE(form.Disconnect1->isEnabled());
    EXPECT_TRUE(form.ApendView1->isChecked());
    EXPECT_FALSE(form.CheckBoxM302->isEnabled());
    // The save dialog keeps its filter string exactly as designed, leading bar included.
    EXPECT_EQ(form.SaveDialog2.filter(), "|*.CFG");

    // At the designed size the designed widths are the least: a text wider than its panel
    // widens it.
    form.show();
    // At the designed size each panel is at least its designed width, since wider text widens a
    // panel, and panel 7 is exactly its designed width.
    form.resize(1436, 881);
    for (int i = 0; i < travik::StatusBar::PanelCount; ++i)
        EXPECT_GE(form.StatusBar1->panelWidth(i), travik::StatusBar::PanelWidths[i]);
    EXPECT_EQ(form.StatusBar1->panelWidth(7), travik::StatusBar::PanelWidths[7]);
}

TEST(MainWindow, DataDirectoryIsTheWorkingDirectoryAndModuleNameWhole) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    EXPECT_EQ(form.state().DataDirectory,
              QString::fromStdString(fixture.dataDir().path().string()));
    EXPECT_EQ(form.state().ModuleBaseName, "travik");
    EXPECT_EQ(form.state().ConfigReady, 0);
    EXPECT_EQ(form.state().MoveSaveCountdown, 5);
}

TEST(MainWindow, ResizeLaysOutTheDeviceViewOnlyOnceSettingsMayBeWritten) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    // With ConfigReady still 0, resizing leaves RichEdit3 at its designed maximum width of 682.
    form.resize(1100, 800);
    form.FormResize();
    EXPECT_EQ(form.RichEdit3->maximumWidth(), 682) << "nothing changes before the start is done";

    form.state().ConfigReady = 1;
    // At 1200 wide the device view is capped at 600 with no horizontal scroll bar; one pixel
    // narrower, at 1199, it becomes unlimited with the scroll bar always on.
    form.resize(1200, 800);
    form.FormResize();
    EXPECT_EQ(form.RichEdit3->maximumWidth(), 600);
    EXPECT_EQ(form.RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    form.resize(1199, 800);
    form.FormResize();
    EXPECT_EQ(form.RichEdit3->maximumWidth(), QWIDGETSIZE_MAX);
    EXPECT_EQ(form.RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(MainWindow, ApendViewTogglesThePanelOnlyAboveMinimumWidth) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    form.show();
    // The request for 580 is raised by the window's least width, so the panel's width limit is
    // never reached this way.
    form.resize(580, 700);
    EXPECT_GT(form.width(), 580) << "the window's least width is above the panel's limit";

    form.resize(1000, 700);
    // Calling the handler directly turns the item off and hides GroupBox2. Triggering the action
    // turns both back on and records the list panel's width as the splitter's second size.
    form.ApendView1Click();
    EXPECT_FALSE(form.ApendView1->isChecked());
    EXPECT_TRUE(form.GroupBox2->isHidden());

    form.ApendView1->trigger();
    EXPECT_TRUE(form.ApendView1->isChecked());
    EXPECT_FALSE(form.GroupBox2->isHidden());
    EXPECT_EQ(form.state().ListPanelWidth, form.Splitter1->sizes().value(1));
    EXPECT_GT(form.state().ListPanelWidth, 2);
}

TEST(MainWindow, TransferClockTicksReachTheirHandlerUntilItStops) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    // The running clock must reach the state panel with the elapsed-time text before it is
    // stopped.
    form.transfer().startTransferClock();
    EXPECT_TRUE(travik::test::WindowFixture::waitFor([&] {
        return form.StatusBar1->panelText(travik::StatusPanelState)
            .startsWith(QString::fromUtf8("文件传输耗时："));
    }));
    form.transfer().stopTransferClock();
    form.StatusBar1->setPanelText(travik::StatusPanelState, "after the stop");
    // A tick delivered after the stop must leave the panel text untouched. sendPostedEvents
    // delivers it at once.
    QCoreApplication::postEvent(&form, new QEvent(travik::MsgTransferTick));
    QCoreApplication::sendPostedEvents(&form);
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "after the stop");
}

TEST(MainWindow, CloseStopsEveryTimerAndRunsRegisteredShutdowns) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    form.Timer2->start();
    form.Timer3->start();
    std::vector<int> order;
    form.registerShutdown([&] { order.push_back(1); });
    form.registerShutdown([&] { order.push_back(2); });
    form.close();
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_FALSE(form.Timer3->isActive());
    // Shutdowns run in reverse order of registration.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

// The program ends with its main window even while another of its windows is shown.
TEST(MainWindow, ClosingItEndsTheProgramWhileAnotherWindowIsShown) {
    travik::test::WindowFixture fixture;
    TForm1& form = create(fixture, 1033);
    form.show();
    QWidget progress;
    progress.show();
    // Whatever earlier windows left in the queue is handled before the loop runs.
    QCoreApplication::processEvents();
    bool closed = false;
    bool timedOut = false;
    // The close runs at the first turn of the loop. The ten-second timer exits with 1, so a hang
    // fails the test instead of blocking it. A return of 0 shows that closing the main window
    // ended the loop even with the other window still shown.
    QTimer::singleShot(0, &form, [&] {
        closed = true;
        form.close();
    });
    QTimer::singleShot(10000, &form, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(timedOut);
}

// An exception escaping the creation of the windows is shown in the exception box with its
// text, an empty one for an exception that carries none; the program then ends.
TEST(Application, AnExceptionEscapingTheStartReachesTheExceptionBox) {
    // One exception carries text; the other, a thrown int, carries none and must show empty text.
    const std::pair<std::function<int()>, QString> cases[] = {
        {[]() -> int { throw std::runtime_error("no window"); }, "no window"},
        {[]() -> int { throw 42; }, ""},
    };
    for (const auto& [start, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        std::optional<QString> shown;
        // This runs inside the exception box's modal loop, records its text, and ends the box with
        // done(0).
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->done(0);
            }
        });
        // runGuarded returns 0 once the box is dismissed, even though the start threw.
        EXPECT_EQ(travik::TravikApplication::runGuarded(start), 0);
        EXPECT_EQ(shown, text);
    }
}

} // namespace
