// The YModem commands' handling in the main window, over a serial port that records what is
// written and plays the far end: the views held back while a transfer owns the bytes, aborts,
// one worker at a time, refused sends and saves.
#include "app/status_bar.h"
#include "support/qt_wait.h"
#include "support/recording_serial_port.h"
#include "support/trace_log.h"
#include "support/window_fixture.h"
#include "terminal/terminal_window.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <optional>

namespace {

using travik::TForm1;
using travik::test::choose;
using travik::test::RecordingSerialPort;
using travik::test::shownText;
using travik::test::threadsNamed;
using travik::test::WindowFixture;

// Each test builds its window through startWithPortChosen, which puts a RecordingSerialPort in
// place of a device; port_ then lets the test inject far-end bytes and make chosen port calls
// fail.
class YModemHandlers : public testing::Test {
protected:
    // The window over a recording port; COM3 chosen unless `portName` says otherwise.
    TForm1& startWithPortChosen(const char* portName = "COM3") {
        auto port = std::make_unique<RecordingSerialPort>();
        // The raw pointer is taken before the unique_ptr moves into the options, because `port` is
        // null after the move; ownership then goes with the options into the fixture.
        port_ = port.get();
        WindowFixture::Options options;
        options.devices = {WindowFixture::ch340("ttyUSB0")};
        options.serialPort = std::move(port);
        TForm1& form = fixture_.create(std::move(options));
        form.show();
        // Only the first character is tested, so an empty name leaves no port chosen, as the
        // closed-port receive test needs.
        if (*portName)
            choose(form.ComboBox1, portName);
        return form;
    }

    WindowFixture fixture_;
    // Set again by each startWithPortChosen; tests that call fixture_.destroy() start a new window
    // before they use it again.
    RecordingSerialPort* port_ = nullptr;
};

TEST_F(YModemHandlers, TheProgressWindowIsMadeOnlyWhenATransferStarts) {
    TForm1& form = startWithPortChosen();
    // An abort before any transfer must not create the progress window as a side effect.
    form.Abort1Click();
    EXPECT_EQ(form.findChild<travik::TForm2*>(), nullptr) << "an abort with nothing running";

    fixture_.dataDir().write("a.bin", "abc");
    const QString path = QString::fromStdString((fixture_.dataDir() / "a.bin").string());
    // The dialog hook returns the path instead of asking the user, so Send1Click goes straight on
    // to load the 3-byte file.
    form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
    form.Send1Click();
    auto* window = form.findChild<travik::TForm2*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form.Form2(), window);
}

// What a transfer took is its own: the views go on with what came after it.
TEST_F(YModemHandlers, TheViewsWaitWhileAReceiveOwnsTheBytesAndGoOnWithWhatCameAfterIt) {
    TForm1& form = startWithPortChosen();
    // A timer value of 1000 with the box checked turns the timed send on, so the receive has
    // something to end.
    form.Edit_Main_Timer->setText("1000");
    form.CheckBoxM001->setChecked(true);
    form.Receive1Click();
    EXPECT_FALSE(form.CheckBoxM001->isChecked()) << "a transfer ends the timed send";
    ASSERT_TRUE(form.portSession().isOpen()) << "the command opens the chosen port";
    ASSERT_TRUE(form.reception().viewsSuspended());

    port_->injectBytes("hello");
    // Timer2Timer is called by hand to run one pass of the views; "hello" belongs to the transfer
    // and must not reach RichEdit1.
    form.Timer2Timer();
    EXPECT_TRUE(shownText(form.RichEdit1).isEmpty());

    // The abort from the menu keeps a receive's window, and the views keep waiting.
    form.Abort1Click();
    // The test expects the worker to be gone as soon as Abort1Click returns, with no wait.
    EXPECT_EQ(threadsNamed("ymodem worker"), 0);
    EXPECT_TRUE(form.Form2()->isVisible());
    port_->injectBytes("world");
    form.Timer2Timer();
    EXPECT_TRUE(shownText(form.RichEdit1).isEmpty());

    // Closing the kept window lifts the suspension; only "world", which arrived after the abort,
    // is then shown, and "hello" stays with the receive.
    form.Form2()->close();
    EXPECT_FALSE(form.reception().viewsSuspended());
    form.Timer2Timer();
    EXPECT_EQ(shownText(form.RichEdit1), "world");
    // 10 = 5 bytes of "hello" + 5 of "world": the buffer keeps both, although the view shows only
    // one.
    EXPECT_EQ(form.reception().buffer().length(), 10u) << "every byte is kept for Save Data";
}

TEST_F(YModemHandlers, AnAbortDuringASendClosesItsWindowAndANewTransferWaitsForTheOldWorker) {
    TForm1& form = startWithPortChosen();
    fixture_.dataDir().write("a.bin", "abc");
    const QString path = QString::fromStdString((fixture_.dataDir() / "a.bin").string());
    form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
    form.Send1Click();
    ASSERT_TRUE(form.transfer().yModemSending());
    ASSERT_TRUE(form.Form2()->isVisible());
    // A 3-byte file shows as 0 of 3 sent before the far end has asked for anything.
    EXPECT_EQ(form.Form2()->Edit9->text(), "0 / 3Byte");
    EXPECT_FALSE(form.transfer().startYModemReceive()) << "one transfer at a time";

    // This stays empty unless the signal fires, so the check below fails both when the signal
    // never fires and when it reports completion.
    std::optional<bool> sendEnded;
    QObject::connect(&form.transfer(), &travik::transfer::FileTransfer::yModemSendEnded,
                     [&](bool completed) { sendEnded = completed; });
    form.Abort1Click();
    // Unlike a receive's window, a send's window closes on the menu abort.
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_FALSE(form.transfer().yModemSending());
    EXPECT_EQ(threadsNamed("ymodem worker"), 0);
    EXPECT_FALSE(form.transfer().fileLoaded()) << "a further send loads the file again";
    EXPECT_EQ(sendEnded, false) << "the bootloader-tool mode ends with the send";

    // Two receive clicks in a row leave exactly one worker: the old send's worker is gone, and the
    // second click starts none.
    form.Receive1Click();
    form.Receive1Click();
    EXPECT_EQ(threadsNamed("ymodem worker"), 1);
}

TEST_F(YModemHandlers, TransfersTraceTheirStartTheirEndAndWhatEndedThem) {
    TForm1& form = startWithPortChosen();
    fixture_.dataDir().write("a.bin", "abc");
    const QString path = QString::fromStdString((fixture_.dataDir() / "a.bin").string());
    form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
    // The log collects traces from here on, so the window's startup writes nothing to the expected
    // list.
    travik::test::TraceLog log;

    form.Send1Click();
    form.Abort1Click();
    form.Receive1Click();
    // Closing the receive's window ends the receive, because the menu abort leaves that window
    // open.
    form.Form2()->close();

    // Seven entries in this exact order: the send's four, then the receive's three; only the two
    // start entries open with CRLF.
    EXPECT_EQ(
        log.texts(),
        QStringList({"\r\n创建YModem文件发送线程和事件，启动线程并等待事件发生!\r\n",
                     "线程结束退出!\r\n", "主菜单发终止命令，使通信线程终止!\r\n",
                     "窗体关闭或点击取消传输按钮，使通信线程终止!\r\n",
                     "\r\n创建YModem文件接收线程和事件，启动线程并等待事件发生!\r\n",
                     "窗体关闭或点击取消传输按钮，使通信线程终止!\r\n", "线程结束退出!\r\n"}));
}

TEST_F(YModemHandlers, AReceiveThatFindsThePortClosedOpensItWithTextsOfItsOwn) {
    {
        TForm1& form = startWithPortChosen("");
        form.Receive1Click();
        // With no port chosen, the receive reports in the state panel; the text is polled because
        // it can appear after the click returns.
        EXPECT_TRUE(WindowFixture::waitFor([&] {
            return form.StatusBar1->panelText(travik::StatusPanelState) == "select a port";
        })) << "the command's own text is \"Select a Port\"";
        // Stops the waiting receive before the window is torn down.
        form.Abort1Click();
    }
    // The second half needs a fresh window and port, which the next startWithPortChosen makes.
    fixture_.destroy();

    // The command's open fails; the receiver, finding the port closed, opens it itself.
    TForm1& form = startWithPortChosen();
    // Only the command's own open fails with EBUSY; clearing the failure right after lets the
    // receiver's later open succeed.
    port_->failCalls(RecordingSerialPort::Op::Open, travik::SerialError{EBUSY, "busy"});
    form.Receive1Click();
    port_->failCalls(RecordingSerialPort::Op::Open, std::nullopt);
    ASSERT_TRUE(WindowFixture::waitFor([&] { return form.portSession().isOpen(); }));
    EXPECT_EQ(form.ButtonM200->text(), "close port");
    // Only one box appears over the whole sequence.
    EXPECT_EQ(fixture_.boxes().size(), 1u);
}

// A write that fails closes the port as lost, and the hang-up behind it is then never reported:
// the transfer ends there, in either direction.
TEST_F(YModemHandlers, AFailedWriteEndsTheTransferAsALostPortDoes) {
    {
        TForm1& form = startWithPortChosen();
        fixture_.dataDir().write("a.bin", "abc");
        const QString path = QString::fromStdString((fixture_.dataDir() / "a.bin").string());
        form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
        form.Send1Click();
        port_->failCalls(RecordingSerialPort::Op::Write, travik::SerialError{EIO, "gone"});
        // The "C" request makes the sender write its header, which is the first write to fail.
        port_->injectBytes("C");
        ASSERT_TRUE(WindowFixture::waitFor([&] { return !fixture_.boxes().empty(); }));
        EXPECT_EQ(fixture_.boxes(),
                  std::vector<QString>{"The port was lost, the file transfer failed!"});
        EXPECT_EQ(threadsNamed("ymodem worker"), 0);
        EXPECT_FALSE(form.portSession().isOpen());
        EXPECT_FALSE(form.Form2()->isVisible());
    }
    fixture_.destroy();

    TForm1& form = startWithPortChosen();
    port_->failCalls(RecordingSerialPort::Op::Write, travik::SerialError{EIO, "gone"});
    form.Receive1Click();
    // The box from the send half is still counted after destroy, so the receive's own box makes
    // two.
    ASSERT_TRUE(WindowFixture::waitFor([&] { return fixture_.boxes().size() == 2; }));
    EXPECT_EQ(fixture_.boxes().back(), QString::fromUtf8("资源不存在或被占用, 或设置的波特率错误,"
                                                         "\r\n未能打开串口！"))
        << "the receiver's own text for a failed answer, and no second box";
    ASSERT_TRUE(WindowFixture::waitFor([] { return threadsNamed("ymodem worker") == 0; }));
    EXPECT_FALSE(form.portSession().isOpen());
    // The lost-port text still reaches the window's status field, but not as a second box.
    EXPECT_EQ(form.Form2()->Edit10->text(), "The port was lost, the file transfer failed!");
    EXPECT_EQ(fixture_.boxes().size(), 2u);
}

TEST_F(YModemHandlers, ANameTooLongForAnyHeaderRefusesTheSendWithAMessage) {
    TForm1& form = startWithPortChosen();
    const std::uint8_t data[] = {1, 2, 3};
    form.transfer().loadImage(data);
    // 1100 characters cannot fit even in a 1024-byte header block, so no block size can carry the
    // name.
    EXPECT_FALSE(form.transfer().sendImage(QString(), QString(1100, QChar('n'))));
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{"The file name is too long to send with YModem!"});
    EXPECT_FALSE(form.transfer().yModemSending());
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_EQ(threadsNamed("ymodem worker"), 0);
}

TEST_F(YModemHandlers, ASaveThatFailsSaysSoAndAReplacedFileIsNeverLeftHalfWritten) {
    TForm1& form = startWithPortChosen();
    // A received file named report.txt holding "ok" is set directly, so no transfer is needed.
    form.transfer().receivedFile() = {"report.txt", {'o', 'k'}, true};
    QString proposed;
    const auto missingFolder = fixture_.dataDir() / "no" / "report.txt";
    form.SaveDialog1.user = [&](const travik::FileDialog& dialog) {
        proposed = dialog.fileName();
        // The parent folder does not exist, so the write must fail and leave nothing behind.
        return QString::fromStdString(missingFolder.string());
    };
    form.SaveReceiveFile1Click();
    // The dialog proposes the received name.
    EXPECT_EQ(proposed, "report.txt");
    ASSERT_EQ(fixture_.boxes().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(missingFolder));

    const auto target = fixture_.dataDir() / "report.txt";
    // The existing file is longer than "ok", so a write that did not truncate would leave its tail
    // behind.
    fixture_.dataDir().write("report.txt", "an older and longer file");
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(target.string());
    };
    form.SaveReceiveFile1Click();
    EXPECT_EQ(fixture_.dataDir().read("report.txt"), "ok");
    // Still one box: the successful save adds none.
    EXPECT_EQ(fixture_.boxes().size(), 1u);
}

} // namespace
