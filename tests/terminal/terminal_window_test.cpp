// The terminal's handlers in the main window, over a serial port that records what they do and
// plays the device's events.
#include "app/status_bar.h"
#include "platform/com_port.h"
#include "platform/precise_timer.h"
#include "support/qt_wait.h"
#include "support/recording_serial_port.h"
#include "support/window_fixture.h"
#include "terminal_window.h"
#include "transfer/file_transfer.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using travik::LineError;
using travik::LineErrorSet;
using travik::Parity;
using travik::SerialError;
using travik::TForm1;
using travik::test::choose;
using travik::test::expectPortShownAs;
using travik::test::itemsOf;
using travik::test::RecordingSerialPort;
using travik::test::WindowFixture;
using Op = RecordingSerialPort::Op;

// An EBUSY error for the tests whose open has to fail.
const SerialError kBusy{EBUSY, QStringLiteral("/dev/ttyUSB0: Device or resource busy")};

// A second CH340 adapter, plugged in beside the first.
travik::discovery::SerialDevice secondCh340() {
    // New identity and location fields make this a device of its own, which discovery lists as
    // COM4 beside COM3.
    auto device = WindowFixture::ch340("ttyUSB1");
    device.identity = "usb:1a86:7523:A1:00";
    device.ownLocation = "1-2:1.0";
    device.parentLocation = "1-2";
    device.physicalPath = "path:pci-0000:00:14.0-usb-0:2:1.0";
    return device;
}

// Keeps only each call's op, so tests can compare the order of calls without paths or settings.
std::vector<Op> opsOf(const std::vector<RecordingSerialPort::Call>& calls) {
    std::vector<Op> ops;
    for (const auto& call : calls)
        ops.push_back(call.op);
    return ops;
}

// The main window started as the user finds it, with one CH340 adapter (COM3) unless the test
// plugs in others, over a recording serial port.
class TerminalWindow : public testing::Test {
protected:
    // The default is one adapter at ttyUSB0, which the lists show as COM3.
    TForm1& start(std::vector<travik::discovery::SerialDevice> devices = {
                      WindowFixture::ch340("ttyUSB0")}) {
        auto port = std::make_unique<RecordingSerialPort>();
        // The raw pointer is taken before the move, because after it port is empty.
        port_ = port.get();
        WindowFixture::Options options;
        options.devices = std::move(devices);
        options.serialPort = std::move(port);
        TForm1& form = fixture_.create(std::move(options));
        // Shown, so that focus, popups and visibility behave as they do for the user.
        form.show();
        return form;
    }

    // Chooses the port and opens it with the button; the recorder forgets the calls so far.
    void openPort(TForm1& form, const QString& name = QStringLiteral("COM3")) {
        choose(form.ComboBox1, name);
        form.ButtonM200->click();
        // A failed ASSERT here only leaves openPort; the calling test then goes on with a closed
        // port.
        ASSERT_TRUE(form.portSession().isOpen());
        // From here on, the recorder holds only the calls the test itself causes.
        port_->clearCalls();
    }

    QString panel(TForm1& form, int index) { return form.StatusBar1->panelText(index); }

    WindowFixture fixture_;
    RecordingSerialPort* port_ = nullptr;
};

TEST_F(TerminalWindow, StartUpListsThePortsAndEachPortGetsTheBaudListOfItsChip) {
    // COM20 is bound to a file in the data directory, and the file is written so that the path
    // exists; it is listed after COM3.
    fixture_.bindPort(20, (fixture_.dataDir() / "cable").string());
    fixture_.dataDir().write("cable", "");
    TForm1& form = start();
    EXPECT_EQ(itemsOf(form.ComboBox1), QStringList({"COM3", "COM20"}));
    EXPECT_TRUE(form.ComboBox1->currentText().isEmpty())
        << "the remembered port of a new settings file is not present";
    EXPECT_EQ(form.ButtonM200->text(), "Open Port");

    struct Case {
        QString port;
        int items;
        QString last;
    };
    // Only a CH340 port gets the 24-item list ending at 2000000; every other case falls back to
    // the 15-item list ending at 115200, and both lists start with "Custom".
    const Case cases[] = {
        {"COM3", 24, "2000000"},   // CH340
        {"COM20", 15, "115200"},   // a bound path has no known chip
        {"", 15, "115200"},        // no port chosen
        {"COM300", 15, "115200"},  // beyond the chip table
        {"COM0", 15, "115200"},    // before it
        {"ttyUSB0", 15, "115200"}, // no COM number at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port.toStdString());
        // The edit text is set and FillBaudList is called directly, so each case rebuilds the list
        // from the text alone.
        form.ComboBox1->setEditText(c.port);
        form.FillBaudList();
        const QStringList items = itemsOf(form.ComboBox2);
        ASSERT_EQ(items.size(), c.items);
        EXPECT_EQ(items.front(), "Custom");
        EXPECT_EQ(items.back(), c.last);
        EXPECT_TRUE(form.RTS1->isEnabled());
    }
}

TEST_F(TerminalWindow, ChoosingAPortAppliesItsBaudListAndTheRememberedRate) {
    TForm1& form = start();
    // Drops the calls made at start-up, so the single call checked below is the button's open.
    port_->clearCalls();
    choose(form.ComboBox1, "COM3");
    EXPECT_EQ(form.portPanel().currentPortName(), "COM3");
    EXPECT_EQ(form.ComboBox2->count(), 24);
    EXPECT_EQ(form.ComboBox2->currentText(), "115200");
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "Select the COM3");

    form.ButtonM200->click();
    // One call: the open, carrying the device's path and the remembered 115200 already applied in
    // its settings.
    ASSERT_EQ(port_->calls().size(), 1u);
    EXPECT_EQ(port_->calls()[0].path, "/dev/ttyUSB0");
    EXPECT_EQ(port_->calls()[0].settings.baudRate, 115200);
    EXPECT_FALSE(port_->dtr()) << "opening leaves the modem lines to their boxes";
    EXPECT_FALSE(port_->rts());
}

TEST_F(TerminalWindow, CustomRateTakesTheEditsNumberAtOnceWhileThePortIsOpen) {
    TForm1& form = start();
    openPort(form);
    // Custom below is compared against this starting rate.
    ASSERT_EQ(port_->lineSettings().baudRate, 115200);
    EXPECT_FALSE(form.Edit515->isEnabled());

    // Choosing Custom both enables the edit and applies its current text to the open port.
    choose(form.ComboBox2, "Custom");
    EXPECT_TRUE(form.Edit515->isEnabled());
    EXPECT_EQ(port_->lineSettings().baudRate, 1000000) << "the edit's designed 1000000";
    EXPECT_EQ(form.portPanel().currentBaudText(), "Custom");

    form.Edit515->setText("250000");
    // Each text change is applied at once while Custom is chosen and the port is open.
    EXPECT_EQ(port_->lineSettings().baudRate, 250000);
    form.Edit515->setText("fast");
    EXPECT_EQ(port_->lineSettings().baudRate, 250000) << "a rate that is no number changes nothing";
    form.Edit515->setText("0");
    EXPECT_EQ(port_->lineSettings().baudRate, 250000) << "nor does one the line refuses";

    choose(form.ComboBox2, "9600");
    EXPECT_FALSE(form.Edit515->isEnabled());
    EXPECT_EQ(port_->lineSettings().baudRate, 9600);
    // None of these changes raises a message box.
    EXPECT_TRUE(fixture_.boxes().empty());
    expectPortShownAs(form, true);
}

// A line setting the open port refuses: its box returns to what the port keeps, and panel 0
// names the refused value, the line's reason and the value kept.
TEST_F(TerminalWindow, ARefusedLineSettingReturnsItsBoxToWhatThePortKeeps) {
    TForm1& form = start();
    openPort(form);
    ASSERT_EQ(form.ComboBox2->currentText(), "115200");
    port_->failCalls(Op::ApplyLineSettings, SerialError{EINVAL, QStringLiteral("not here")});
    const struct {
        QComboBox* box;
        const char* choice;
        const char* kept;
        const char* notice;
    } cases[] = {
        {form.ComboBox2, "921600", "115200",
         "The port refused the baud rate setting: 921600 (not here); the port keeps 115200"},
        {form.ComComboBox1, "Mark", "None",
         "The port refused the parity setting: Mark (not here); the port keeps None"},
        {form.ComComboBox2, "2", "1",
         "The port refused the stop bits setting: 2 (not here); the port keeps 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        choose(c.box, c.choice);
        // The box is put back to the port's kept value, not to the value chosen.
        EXPECT_EQ(c.box->currentText(), c.kept);
        EXPECT_EQ(panel(form, travik::StatusPanelState), c.notice);
    }
    // After all three refusals, the baud panel and the port both still hold 115200.
    EXPECT_EQ(form.portPanel().currentBaudText(), "115200");
    EXPECT_EQ(port_->lineSettings().baudRate, 115200);

    // "Custom" with a rate the line refuses: the list returns to the rate kept, and the edit
    // stays open to correct the rate, which goes in when "Custom" is chosen again.
    port_->failCalls(Op::ApplyLineSettings, std::nullopt);
    form.Edit515->setText("0");
    choose(form.ComboBox2, "Custom");
    EXPECT_EQ(form.ComboBox2->currentText(), "115200");
    EXPECT_TRUE(form.Edit515->isEnabled());
    const QString notice = panel(form, travik::StatusPanelState);
    EXPECT_TRUE(notice.startsWith("The port refused the baud rate setting: 0 ("))
        << notice.toStdString();
    EXPECT_TRUE(notice.endsWith("); the port keeps 115200")) << notice.toStdString();
    // The list shows 115200, not Custom, so this text is only stored.
    form.Edit515->setText("250000");
    EXPECT_EQ(port_->lineSettings().baudRate, 115200) << "the edit alone chooses no rate";
    EXPECT_TRUE(form.Edit515->isEnabled());
    // Choosing Custom again is what applies the 250000 now in the edit.
    choose(form.ComboBox2, "Custom");
    EXPECT_EQ(form.ComboBox2->currentText(), "Custom");
    EXPECT_EQ(port_->lineSettings().baudRate, 250000);
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(TerminalWindow, ChoosingAnotherPortWhileOpenClosesAndReopensOnIt) {
    TForm1& form = start({WindowFixture::ch340("ttyUSB0"), secondCh340()});
    // The second adapter gets the next COM number.
    ASSERT_EQ(itemsOf(form.ComboBox1), QStringList({"COM3", "COM4"}));
    openPort(form);
    choose(form.ComboBox2, "1000000");
    port_->clearCalls();

    choose(form.ComboBox1, "COM4");
    // Exactly a close and then an open; the rate travels inside the open's settings.
    EXPECT_EQ(opsOf(port_->calls()), (std::vector<Op>{Op::Close, Op::Open}));
    EXPECT_EQ(port_->calls().back().path, "/dev/ttyUSB1");
    EXPECT_EQ(port_->lineSettings().baudRate, 1000000);
    expectPortShownAs(form, true);
    EXPECT_TRUE(fixture_.boxes().empty());

    // A reopening that fails leaves the port closed, and says so.
    port_->failCalls(Op::Open, kBusy);
    choose(form.ComboBox1, "COM3");
    // A single box with the button path's open-failure text.
    EXPECT_EQ(fixture_.boxes(), std::vector<QString>{QString::fromUtf8(
                                    "资源不存在或被占用, 或设置的波特率错误,\r\n未能打开串口！")});
    expectPortShownAs(form, false);
    EXPECT_FALSE(port_->isOpen());
    // The port choice stays on COM3 even though the port is closed.
    EXPECT_EQ(form.portPanel().currentPortName(), "COM3");
}

TEST_F(TerminalWindow, OpenFailureShowsItsBoxAndLeavesThePortClosed) {
    struct Case {
        const char* path;
        std::function<void(TForm1&)> open;
        QString box;
    };
    // The two open paths each show their own failure text.
    const Case cases[] = {
        {"button", [](TForm1& form) { form.ButtonM200->click(); },
         QString::fromUtf8("资源不存在或被占用, 或设置的波特率错误,\r\n未能打开串口！")},
        {"File menu", [](TForm1& form) { form.Connect1->trigger(); },
         QString::fromUtf8("\r\n Com Connect Fail！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each case needs a port that fails from the very first open, so it builds its own fixture
        // rather than using fixture_.
        WindowFixture fixture;
        auto port = std::make_unique<RecordingSerialPort>();
        port->failCalls(Op::Open, kBusy);
        // Kept before the unique_ptr is moved into the options.
        RecordingSerialPort& recorder = *port;
        WindowFixture::Options options;
        options.devices = {WindowFixture::ch340("ttyUSB0")};
        options.serialPort = std::move(port);
        TForm1& form = fixture.create(std::move(options));
        form.show();
        choose(form.ComboBox1, "COM3");
        // Cleared after choosing the port, so only the open attempt is left to count.
        recorder.clearCalls();

        c.open(form);
        EXPECT_EQ(fixture.boxes(), std::vector<QString>{c.box});
        // One Open attempt, with no retry and no Close after it.
        EXPECT_EQ(opsOf(recorder.calls()), std::vector<Op>{Op::Open});
        EXPECT_FALSE(recorder.isOpen());
        expectPortShownAs(form, false);
    }
}

TEST_F(TerminalWindow, EveryOpenAndClosePathKeepsCaptionLampAndMenuAgreeing) {
    TForm1& form = start();
    choose(form.ComboBox1, "COM3");
    struct Step {
        const char* what;
        std::function<void()> act;
        bool open;
    };
    // The steps share one form and run in order; each expected state follows from the step before.
    const Step steps[] = {
        {"File > Connect", [&] { form.Connect1->trigger(); }, true},
        {"File > Connect again", [&] { form.Connect1Click(); }, true},
        {"File > Disconnect", [&] { form.Disconnect1->trigger(); }, false},
        {"File > Disconnect again", [&] { form.Disconnect1Click(); }, false},
        {"button opens", [&] { form.ButtonM200->click(); }, true},
        {"File > Disconnect after the button", [&] { form.Disconnect1->trigger(); }, false},
        {"File > Connect", [&] { form.Connect1->trigger(); }, true},
        {"button closes after the menu", [&] { form.ButtonM200->click(); }, false},
        {"button opens", [&] { form.ButtonM200->click(); }, true},
        {"the device is lost",
         [&] { port_->injectPortLost(travik::serialErrorFromErrno(EIO, "/dev/ttyUSB0")); }, false},
        {"File > Connect after the loss", [&] { form.Connect1->trigger(); }, true},
        {"a write fails",
         [&] {
             // The write failure lasts only for this click and is removed right after it.
             port_->failCalls(Op::Write, travik::serialErrorFromErrno(EIO, "/dev/ttyUSB0"));
             form.Edit_Main->setText("AB");
             form.ButtonM201->click();
             port_->failCalls(Op::Write, std::nullopt);
         },
         false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        expectPortShownAs(form, step.open);
        EXPECT_EQ(port_->isOpen(), step.open);
    }
    // The last step, the failed write, leaves the state panel at the closed text.
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "COM Closed!");
    const auto ops = opsOf(port_->calls());
    // The five opens are Connect, the button, Connect, the button again and Connect after the
    // loss; Connect while already open adds none.
    EXPECT_EQ(std::count(ops.begin(), ops.end(), Op::Open), 5) << "a second Connect opens nothing";
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(TerminalWindow, LineErrorsAndBreaksShowOnTheStatusBar) {
    TForm1& form = start();
    openPort(form);
    const QString untouched = QStringLiteral("untouched");
    struct Case {
        LineErrorSet errors;
        QString panel0;
        QString panel6;
    };
    // Break sets panel 0, and panel 6 names the errors, only when the set holds nothing beyond
    // Frame and Break; Parity, Overrun or BufferOverrun give a bare "ComError" and no break
    // notice, even alongside Break.
    const Case cases[] = {
        {{LineError::Frame, LineError::Break}, "Receive Break", "ComError:Frame,Break"},
        {{LineError::Break}, "Receive Break", "ComError:Break"},
        {{LineError::Frame}, untouched, "ComError:Frame"},
        {{LineError::Frame, LineError::Parity}, untouched, "ComError"},
        {{LineError::Parity}, untouched, "ComError"},
        {{LineError::Overrun}, untouched, "ComError"},
        {{LineError::BufferOverrun}, untouched, "ComError"},
        {{LineError::Break, LineError::Overrun}, untouched, "ComError"},
    };
    for (const Case& c : cases) {
        // Reset before each event, so "untouched" proves that nothing wrote panel 0.
        form.StatusBar1->setPanelText(travik::StatusPanelState, untouched);
        port_->injectLineErrors(c.errors);
        SCOPED_TRACE(c.panel6.toStdString());
        EXPECT_EQ(panel(form, travik::StatusPanelState), c.panel0);
        EXPECT_EQ(panel(form, travik::StatusPanelLineError), c.panel6);
    }
    form.StatusBar1->setPanelText(travik::StatusPanelState, untouched);
    port_->injectBreak();
    EXPECT_EQ(panel(form, travik::StatusPanelState), "Receive Break");
    // Neither the error events nor the break made any call on the port.
    EXPECT_TRUE(port_->calls().empty()) << "line events never act on the port";
}

TEST_F(TerminalWindow, AFullReceiveBufferKeepsTheStartOfTheStreamAndStopsUntilTheClear) {
    TForm1& form = start();
    openPort(form);
    port_->injectBytes(QByteArray(16'777'200, 'A'));
    port_->injectBytes("X\r");
    form.Timer2Timer();
    // The hex view holds one entry for each of the 16,777,202 bytes taken.
    ASSERT_EQ(form.RichEdit2->lines().size(), 16'777'202u);

    // The read that does not fit fills the buffer with what fits; nothing after it is taken,
    // not even a read that would have fitted before it.
    const QString full = QString::fromUtf8("接收缓冲区满，停止接收");
    // Of the 14 bytes only 13 fit: 16,777,202 + 13 = 16,777,215, so the buffer is now exactly
    // full.
    port_->injectBytes(QByteArray(14, 'B'));
    EXPECT_EQ(panel(form, travik::StatusPanelState), full);
    EXPECT_EQ(form.reception().buffer().length(), travik::terminal::RxBuffer::kMaxLength);
    form.StatusBar1->setPanelText(travik::StatusPanelState, QString());
    port_->injectBytes("C");
    EXPECT_EQ(panel(form, travik::StatusPanelState), full);
    EXPECT_EQ(form.reception().buffer().length(), travik::terminal::RxBuffer::kMaxLength);
    form.Timer2Timer();
    EXPECT_EQ(panel(form, travik::StatusPanelReceived), "16777215 bytes received!");
    // The held CR is followed by a B and so shows as a line break, followed by the 13 B bytes that
    // fitted.
    EXPECT_TRUE(travik::test::shownText(form.RichEdit1).endsWith("X\n" + QString(13, u'B')));

    // The clear button empties the buffer and both views, zeroes both counts and leaves panel 0
    // holding a single space.
    form.ButtonM102->click();
    EXPECT_EQ(form.reception().buffer().length(), 0u);
    EXPECT_FALSE(form.RichEdit1->hasText());
    EXPECT_FALSE(form.RichEdit2->hasText());
    EXPECT_EQ(panel(form, travik::StatusPanelReceived), "0 bytes received!");
    EXPECT_EQ(panel(form, travik::StatusPanelSent), "0 bytes transmited!");
    EXPECT_EQ(panel(form, travik::StatusPanelState), " ");

    // Reception goes on after the clear, a line end split over two ticks included.
    port_->injectBytes("Y\r");
    // The CR ends this tick unshown and is joined with the LF of the next tick into a single line
    // break.
    form.Timer2Timer();
    port_->injectBytes("\nZ");
    form.Timer2Timer();
    EXPECT_EQ(travik::test::shownText(form.RichEdit1), "Y\nZ");
    // The hex view writes each byte as two hex digits and a space, and starts a new line after 0A.
    EXPECT_EQ(travik::test::shownText(form.RichEdit2), "59 0D 0A \n5A ");
}

// Both saves write what came through the ticks, byte for byte: Save Data the received bytes,
// Save Receive to TXT the text view's lines joined by CR LF, without the CR still held back.
TEST_F(TerminalWindow, SavesWriteTheReceivedBytesAndTheTextViewsLines) {
    TForm1& form = start();
    openPort(form);
    // The length is given, so the NUL inside the literal stays in the 15 bytes.
    const std::string received("A\tB\r\nC\0D\fE\rF\nG\r", 15);
    // Four-byte chunks with a tick after each split the data as "A\tB\r", "\nC\0D", "\fE\rF",
    // "\nG\r", so one CR LF pair spans two ticks.
    for (std::size_t at = 0; at < received.size(); at += 4) {
        port_->injectBytes(QByteArray::fromStdString(received.substr(at, 4)));
        form.Timer2Timer();
    }
    // Stubs the save dialog to return a file under the data directory, calls the save handler,
    // then reads the file back in binary mode.
    const auto saved = [&](void (TForm1::*save)(), const char* name) {
        const std::string path = (fixture_.dataDir() / name).string();
        form.SaveDialog1.user = [&](const travik::FileDialog&) {
            return std::optional<QString>(QString::fromStdString(path));
        };
        (form.*save)();
        std::ifstream file(path, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(file), {}};
    };
    EXPECT_EQ(saved(&TForm1::ButtonM106Click, "data.bin"), received);
    // Tab is kept, NUL and form feed become spaces, the CR before F and the LF before G each
    // become CR LF, and the final CR, still held back, is not written.
    EXPECT_EQ(saved(&TForm1::Save_Receive_TXTClick, "text.txt"), "A\tB\r\nC D E\r\nF\r\nG");
}

TEST_F(TerminalWindow, HexTextThatDoesNotParseSendsNothingAndCountsNothing) {
    TForm1& form = start();
    openPort(form);
    form.CheckBoxM301->setChecked(true);
    form.CheckBox1->setChecked(true);
    form.CheckBoxM002->setChecked(true);
    form.Edit_Main->setText("01 02");
    form.ButtonM201->click();
    ASSERT_EQ(port_->writes().size(), 1u);
    const QString crcShown = panel(form, travik::StatusPanelCrc);
    EXPECT_EQ(crcShown, "CRC16-IBM: E181");
    port_->clearCalls();

    struct Case {
        QString text;
        QString error;
    };
    const QString badDigit = QString::fromUtf8("HEX字符串错误,a-f,A-F,0-9");
    const QString tooShort = QString::fromUtf8("HEX字符串错误, 数量 > 1");
    // Any character that is no hex digit gives badDigit; fewer than two hex digits, empty and
    // blank text included, gives tooShort.
    const Case cases[] = {
        {"0x12", badDigit}, {"GG", badDigit}, {QString::fromUtf8("é1"), badDigit},
        {"1", tooShort},    {"  ", tooShort}, {"\t", tooShort},
        {"", tooShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form.Edit_Main->setText(c.text);
        form.ButtonM201->click();
        EXPECT_TRUE(port_->calls().empty()) << "no break, no byte, no CRC, no CR LF";
        // The counts stay at the first good send's 6 bytes and 1 string.
        EXPECT_EQ(form.sendPipeline().bytesSent(), 6u);
        EXPECT_EQ(form.sendPipeline().stringsSent(), 1);
        EXPECT_EQ(panel(form, travik::StatusPanelSent), "6 bytes transmited!");
        EXPECT_EQ(panel(form, travik::StatusPanelCount), "1 string transmited!");
        EXPECT_EQ(panel(form, travik::StatusPanelCrc), c.error);
        expectPortShownAs(form, true);
    }
    // Asked for again, the CRC panel keeps the last parse error rather than going back to the
    // earlier CRC.
    form.ShowLastCrc();
    EXPECT_EQ(panel(form, travik::StatusPanelCrc), tooShort) << "no CRC after a failed parse";
}

TEST_F(TerminalWindow, PackagePulsesABreakBeforeTheFrameAndKeepsTheConfiguredParity) {
    TForm1& form = start();
    openPort(form);
    // Even parity is set first, so the test can check that the break pulses leave it in place.
    choose(form.ComComboBox1, "Even");
    ASSERT_EQ(port_->lineSettings().parity, Parity::Even);
    port_->clearCalls();

    form.CheckBox1->setChecked(true);
    form.Edit_Main->setText("AB");
    form.ButtonM201->click();
    form.ButtonM201->click();
    EXPECT_EQ(opsOf(port_->calls()),
              (std::vector<Op>{Op::PulseBreak, Op::Write, Op::PulseBreak, Op::Write}));
    // Each write is "AB" plus CR LF, 4 bytes, so the two sends make 8.
    EXPECT_EQ(port_->writes(), (std::vector<QByteArray>{"AB\r\n", "AB\r\n"}));
    EXPECT_EQ(port_->lineSettings().parity, Parity::Even);
    EXPECT_EQ(form.ComPort1().parity(), Parity::Even);
    EXPECT_EQ(form.ComComboBox1->currentText(), "Even");
    EXPECT_EQ(form.sendPipeline().stringsSent(), 2);
    EXPECT_EQ(form.sendPipeline().bytesSent(), 8u) << "the break is no byte";
}

TEST_F(TerminalWindow, ABadTimerPeriodShowsAMessageAndStartsNothing) {
    TForm1& form = start();
    choose(form.ComboBox1, "COM3");
    port_->clearCalls();
    const QString message =
        QStringLiteral("The send period must be a whole number of 1 ms or more!");
    // Six periods: zero, negative, not a number, empty, fractional and exponent form.
    for (const char* period : {"0", "-5", "abc", "", "2.5", "1e3"}) {
        SCOPED_TRACE(period);
        form.Edit_Main_Timer->setText(period);
        form.CheckBoxM001->setChecked(true);
        // The box unchecks itself when it refuses the period.
        EXPECT_FALSE(form.CheckBoxM001->isChecked());
        EXPECT_TRUE(form.Edit_Main_Timer->isEnabled()) << "no timed send runs";
        ASSERT_FALSE(fixture_.boxes().empty());
        EXPECT_EQ(fixture_.boxes().back(), message);
    }
    // One message for each of the six periods.
    EXPECT_EQ(fixture_.boxes().size(), 6u);
    EXPECT_TRUE(port_->calls().empty()) << "a refused start does not open the port either";
    expectPortShownAs(form, false);

    // With the port open, a refused start leaves it open and sends nothing, now or later.
    form.ButtonM200->click();
    port_->clearCalls();
    form.Edit_Main_Timer->setText("0");
    form.CheckBoxM001->setChecked(true);
    // Delivers anything posted, so a deferred send would show up in the calls.
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_TRUE(port_->calls().empty());
    expectPortShownAs(form, true);
}

TEST_F(TerminalWindow, TicksLeftOverFromAStoppedTimedSendSendNothing) {
    TForm1& form = start();
    openPort(form);
    form.Edit_Main->setText("AB");
    form.Edit_Main_Timer->setText("1000");
    form.CheckBoxM001->setChecked(true);
    // Started and stopped at once, so a tick may arrive after the stop.
    form.CheckBoxM001->setChecked(false);
    // A tick the timer's thread posted just before the stop.
    QCoreApplication::postEvent(&form, new travik::PreciseTimerTick(travik::MsgMainSendTick, 1, 1));
    // The stale tick is delivered here and writes nothing.
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_TRUE(port_->writes().empty());
    EXPECT_TRUE(form.Edit_Main_Timer->isEnabled());
}

TEST_F(TerminalWindow, TheMainStringIsNeverCutAndInputBeyondWhatAFrameCarriesIsRefusedAloud) {
    TForm1& form = start();
    openPort(form);
    // 40,000 characters, well above a short line-edit limit, are kept in full.
    const QString longString(40'000, u'A');
    form.Edit_Main->setText(longString);
    EXPECT_EQ(form.Edit_Main->text().size(), 40'000);
    EXPECT_EQ(form.mainString().textForm(), longString);
    form.ButtonM201->click();
    ASSERT_EQ(port_->writes().size(), 1u);
    // 40,000 characters of text plus 2 further bytes added on the send.
    EXPECT_EQ(port_->writes()[0].size(), 40'002);

    // Pasting what would take the string past 16 MiB takes nothing and says why.
    form.Edit_Main->end(false);
    // 16,777,216 − 40,000 + 1 = 16,737,217 characters, which would bring the string to 16,777,217,
    // one past the limit.
    form.Edit_Main->insert(QString(16 * 1024 * 1024 - 40'000 + 1, u'x'));
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_EQ(form.Edit_Main->text(), longString);
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{
                  "The main string holds at most 16777216 bytes: the input was not taken!"});
    // Up to the limit it is taken, counted in the bytes of the code page or of the HEX text.
    QString atLimit(16 * 1024 * 1024, u'x');
    // validate() takes the cursor by reference; its value does not matter here.
    int cursor = 0;
    const QValidator& limit = *form.Edit_Main->validator();
    EXPECT_EQ(limit.validate(atLimit, cursor), QValidator::Acceptable);
    // 16,777,217 characters, one past the limit in text mode.
    QString overLimit = atLimit + u'x';
    EXPECT_EQ(limit.validate(overLimit, cursor), QValidator::Invalid);
    form.CheckBoxM002->setChecked(true);
    EXPECT_EQ(limit.validate(overLimit, cursor), QValidator::Acceptable) << "8 MiB of HEX";
}

// A key as the window system delivers it: first offered as a shortcut override, then, when
// nobody takes it that way, pressed and released.
void pressKey(QWidget* target, int key, const QString& text = {}) {
    // When a shortcut accepts the override, no press or release is sent, just as the window system
    // would do.
    QKeyEvent override(QEvent::ShortcutOverride, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &override);
    if (override.isAccepted())
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

TEST_F(TerminalWindow, ThePortAndBaudListsIgnoreKeysWithTheirListOpenOrClosed) {
    TForm1& form = start({WindowFixture::ch340("ttyUSB0"), secondCh340()});
    choose(form.ComboBox1, "COM3");
    choose(form.ComboBox2, "9600");
    port_->clearCalls();
    // Each list gets the same keys, first while closed and then with its popup open.
    for (QComboBox* list : {form.ComboBox1, form.ComboBox2}) {
        SCOPED_TRACE(list->objectName().toStdString());
        const QString before = list->currentText();
        list->setFocus();
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Up, Qt::Key_End})
            pressKey(list, key);
        pressKey(list, Qt::Key_1, QStringLiteral("1"));
        // The popup is opened in code, so keys can be sent to its view.
        list->showPopup();
        QWidget* open = list->view();
        ASSERT_TRUE(open->isVisible());
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_End})
            pressKey(open, key);
        pressKey(open, Qt::Key_C, QStringLiteral("C"));
        EXPECT_TRUE(open->isVisible()) << "no key picks an item";
        pressKey(open, Qt::Key_Escape);
        EXPECT_FALSE(open->isVisible()) << "Escape closes the open list without a choice";
        EXPECT_EQ(list->currentText(), before);
    }
    EXPECT_EQ(form.portPanel().currentPortName(), "COM3");
    EXPECT_EQ(form.portPanel().currentBaudText(), "9600");
    // Neither list made any call on the port.
    EXPECT_TRUE(port_->calls().empty());
}

TEST_F(TerminalWindow, ATimedBreakPulseTheLineRefusesClosesThePortAndStopsTheTimedSend) {
    TForm1& form = start();
    openPort(form);
    // With Break1 checked, each timed tick sends a break pulse rather than the string.
    form.Break1->setChecked(true);
    form.Edit_Main_Timer->setText("1000");
    form.CheckBoxM001->setChecked(true);
    // The tick handler is called directly instead of waiting for the timer.
    form.MainSendTick();
    EXPECT_EQ(form.sendPipeline().bytesSent(), 1u) << "a pulse counts as one byte";
    EXPECT_TRUE(form.CheckBoxM001->isChecked());

    // From now on every pulse fails with EIO.
    port_->failCalls(Op::PulseBreak, travik::serialErrorFromErrno(EIO, "/dev/ttyUSB0"));
    form.MainSendTick();
    expectPortShownAs(form, false);
    EXPECT_FALSE(port_->isOpen());
    EXPECT_EQ(panel(form, travik::StatusPanelState), "COM Closed!");
    EXPECT_FALSE(form.CheckBoxM001->isChecked());
    EXPECT_TRUE(form.Edit_Main_Timer->isEnabled()) << "the timed send stopped";
    EXPECT_EQ(form.sendPipeline().bytesSent(), 1u);

    // A tick still queued when the port went finds it closed and pulses nothing.
    port_->clearCalls();
    // A late tick after the close finds the port closed.
    form.MainSendTick();
    EXPECT_TRUE(port_->calls().empty());
    EXPECT_TRUE(fixture_.boxes().empty());
}

} // namespace
