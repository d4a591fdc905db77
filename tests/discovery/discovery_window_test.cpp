// The device views, the device list button, device notifications and the USB serial list of
// the main window.
#include "app/form1.h"
#include "app/status_bar.h"
#include "discovery/device_discovery.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <gtest/gtest.h>

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace travik::test {
namespace {

using discovery::ChipTypeCode;
using discovery::DeviceChange;
using discovery::DeviceEvent;
using discovery::DeviceKind;

// A built-in port as a Chinese system names it.
discovery::SerialDevice builtInPort() {
    // Identity and physical path are the same platform path, and the description and maker are
    // CJK, so column padding is tested with wide characters.
    discovery::SerialDevice d;
    d.sysname = "ttyS0";
    d.deviceNode = "/dev/ttyS0";
    d.description = "通信端口";
    d.maker = "(标准端口类型)";
    d.parentLocation = "00:01";
    d.identity = "path:platform-serial8250";
    d.physicalPath = d.identity;
    return d;
}

// Timer3 is stopped, so its ticks come only from direct Timer3Timer calls and tests can count
// them; 2052 gives the Chinese texts and 1033 the English ones, as the notification cases show.
TForm1& createWithDevices(WindowFixture& fixture, int language) {
    WindowFixture::Options options;
    options.uiLanguage = language;
    options.devices = {WindowFixture::ch340("ttyUSB0"), builtInPort()};
    TForm1& form = fixture.create(std::move(options));
    form.Timer3->stop();
    return form;
}

QStringList linesOf(const QPlainTextEdit* view) {
    // The views end with a newline, which leaves an empty last element, hence QString() at the end
    // of expected lists.
    return view->toPlainText().split('\n');
}

// The CJK characters of a device line count two columns, as in the system's code page.
const QString kBuiltInDeviceLine = QString::fromUtf8(" 通信端口 (COM1)        "
                                                     " (标准端口类型)      "
                                                     " 00:01");
const QString kCh340Line = QStringLiteral(" USB-SERIAL CH340 (COM3) QinHeng Electronics  1-1:1.0");

TEST(DiscoveryWindow, DeviceListFillsBothViewsAndTheChipTable) {
    WindowFixture fixture;
    TForm1& form = createWithDevices(fixture, 2052);
    form.FillPortList();
    form.FillDeviceList();
    // The built-in port (COM1) comes before the USB adapter (COM3), although the fixture lists
    // them the other way round.
    const QStringList expected{kBuiltInDeviceLine, kCh340Line, QString()};
    EXPECT_EQ(linesOf(form.Memo3), expected);
    EXPECT_EQ(linesOf(form.RichEdit3), expected);
    const auto& chips = form.deviceList().chipTypes;
    // The chip table is indexed by port number minus one: COM1 at 0, COM3 at 2, and the other 254
    // entries stay Unknown.
    EXPECT_EQ(chips[0], ChipTypeCode::Standard);
    EXPECT_EQ(chips[2], ChipTypeCode::Ch340);
    EXPECT_EQ(std::count(chips.begin(), chips.end(), ChipTypeCode::Unknown), 254);
}

TEST(DiscoveryWindow, TheDeviceListButtonPressedTwiceBringsTheViewBackAtTheNextTick) {
    for (bool hexView : {false, true}) {
        SCOPED_TRACE(hexView ? "HEX view" : "text view");
        WindowFixture fixture;
        TForm1& form = createWithDevices(fixture, 1033);
        form.CheckBoxM300->setChecked(hexView);
        QWidget* receiveView = hexView ? static_cast<QWidget*>(form.RichEdit2) : form.RichEdit1;
        // The label is spoiled first, so the check below shows the click itself set the text.
        form.ButtonM100->setText("x");
        form.ButtonM100->click();
        EXPECT_EQ(form.Panel1->currentWidget(), form.Memo3);
        EXPECT_EQ(form.ButtonM100->text(), "Device List");
        // The first click shows the device list and starts a 200-tick countdown.
        EXPECT_EQ(form.state().Housekeeping.ViewRestoreCountdown, 200);

        // A second click does not switch back at once; the next tick brings back the hex or text
        // receive view, chosen by CheckBoxM300.
        form.ButtonM100->click();
        EXPECT_EQ(form.Panel1->currentWidget(), form.Memo3);
        form.Timer3Timer();
        EXPECT_EQ(form.Panel1->currentWidget(), receiveView);
    }
}

TEST(DiscoveryWindow, TheDeviceListStaysUpFor200Ticks) {
    WindowFixture fixture;
    TForm1& form = createWithDevices(fixture, 2052);
    form.ButtonM100->click();
    EXPECT_EQ(form.ButtonM100->text(), QString::fromUtf8("设备信息"));
    // 199 ticks keep the device list up; the 200th brings back the receive view.
    for (int tick = 1; tick < 200; ++tick)
        form.Timer3Timer();
    EXPECT_EQ(form.Panel1->currentWidget(), form.Memo3);
    form.Timer3Timer();
    EXPECT_EQ(form.Panel1->currentWidget(), form.RichEdit1);
}

TEST(DiscoveryWindow, NotificationsAreLoggedAndAUsbArrivalShownVerbatim) {
    const struct {
        int language;
        const char* status;
    } cases[] = {{2052, "检测到USB设备插入!"}, {1033, "USB Device Insert!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WindowFixture fixture;
        TForm1& form = createWithDevices(fixture, c.language);
        // A marker text shows which notifications touch the status panel: removals and a port
        // arrival leave it, and only an interface arrival replaces it.
        form.StatusBar1->setPanelText(StatusPanelState, "before");
        form.OnDeviceChange({DeviceEvent::Removal, DeviceKind::Port});
        form.OnDeviceChange({DeviceEvent::Removal, DeviceKind::Interface});
        form.OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
        EXPECT_EQ(form.StatusBar1->panelText(StatusPanelState), "before");
        form.OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Interface});
        EXPECT_EQ(form.StatusBar1->panelText(StatusPanelState), QString::fromUtf8(c.status));
        // Each notification is logged in order: removals end with a code, the port arrival with a
        // bare space.
        EXPECT_EQ(
            form.deviceDiscovery().changeLog(),
            (QStringList{"REMOVE: DBT_DEVTYP_PORT 0x04", "REMOVE: DBT_DEVTYP_DEVICEINTERFACE 0x05",
                         "INSERT: DBT_DEVTYP_PORT ", "INSERT: DBT_DEVTYP_DEVICEINTERFACE 0x05 "}));
    }
}

// The log lives as long as the window: it keeps its last lines and lets the oldest go.
TEST(DiscoveryWindow, TheDeviceLogKeepsItsLastHundredLines) {
    WindowFixture fixture;
    TForm1& form = createWithDevices(fixture, 1033);
    // The arrival goes in first, so the 100 removals after it push it out of the capped log.
    form.OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    for (int i = 0; i < DeviceDiscovery::kChangeLogLines; ++i)
        form.OnDeviceChange({DeviceEvent::Removal, DeviceKind::Port});
    const QStringList& log = form.deviceDiscovery().changeLog();
    ASSERT_EQ(log.size(), 100);
    EXPECT_EQ(log.count("REMOVE: DBT_DEVTYP_PORT 0x04"), 100) << "the arrival went first";
    // A new line at the end drops the oldest one, and the size stays at 100.
    form.OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    EXPECT_EQ(log.size(), 100);
    EXPECT_EQ(log.back(), "INSERT: DBT_DEVTYP_PORT ");
}

// The second listing pads by UTF-16 code units and shows only locations on the USB tree; it
// stays until the device lines are rebuilt.
TEST(DiscoveryWindow, UsbSerialListReplacesTheDevicePanelUntilTheNextRebuild) {
    WindowFixture fixture;
    TForm1& form = createWithDevices(fixture, 2052);
    form.FillPortList();
    form.FillDeviceList();
    // In the USB listing two spaces follow "(COM3)", where the device panel line has one.
    const QString ch340 = QStringLiteral(" USB-SERIAL CH340 (COM3)  QinHeng Electronics  1-1:1.0");
    // The built-in line is padded with 13 and 12 spaces, counted in UTF-16 units, and has no
    // location, since it is not on the USB tree.
    const QString builtIn = QString::fromUtf8(" 通信端口 (COM1)") + QString(13, ' ') +
                            QString::fromUtf8(" (标准端口类型)") + QString(12, ' ');
    // Both menu actions give the same listing; the device lines are rebuilt before each, so each
    // starts from the same panel.
    for (QAction* item : {form.SerialListUpdate1, form.USBSerialListUpdate1}) {
        form.FillDeviceList();
        item->trigger();
        EXPECT_EQ(linesOf(form.RichEdit3), (QStringList{builtIn, ch340, QString()}));
        // Memo3 keeps the device lines; only RichEdit3 is replaced.
        EXPECT_EQ(linesOf(form.Memo3).value(0), kBuiltInDeviceLine);
    }
    form.FillDeviceList();
    // Rebuilding the device lines puts the device panel back in RichEdit3.
    EXPECT_EQ(linesOf(form.RichEdit3).value(0), kBuiltInDeviceLine);
}

TEST(DiscoveryWindow, DeviceViewScrollBarsFollowItsClicks) {
    WindowFixture fixture;
    TForm1& form = createWithDevices(fixture, 1033);
    const QPointF at(5, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // A left-button release on the group box turns the horizontal bar off and keeps the vertical
    // bar on.
    QCoreApplication::sendEvent(form.GroupBox4, &release);
    EXPECT_EQ(form.RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(form.RichEdit3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, at, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    // The double-click is sent to the viewport, where the edit receives its mouse events, and it
    // turns the horizontal bar on.
    QCoreApplication::sendEvent(form.RichEdit3->viewport(), &doubleClick);
    EXPECT_EQ(form.RichEdit3->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.RichEdit3->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

} // namespace
} // namespace travik::test
