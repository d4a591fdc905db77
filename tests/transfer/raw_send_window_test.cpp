// The raw file send in the main window: loading a file, sending it 256 bytes a tick with its
// CRC, its progress and timing on the status bar, and how it ends.
#include "app/status_bar.h"
#include "peers/pty_pair.h"
#include "support/qt_wait.h"
#include "support/recording_serial_port.h"
#include "support/window_fixture.h"
#include "terminal/terminal_window.h"
#include "transfer/file_transfer.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using travik::SerialError;
using travik::TForm1;
using travik::test::choose;
using travik::test::PtyPair;
using travik::test::RecordingSerialPort;
using travik::test::WindowFixture;
using namespace std::chrono_literals;
using Op = RecordingSerialPort::Op;

// Byte i is i * 7 + 1 cut to a char: 0 gives 1, 1 gives 8, and 37 gives 260, which wraps to 4.
std::string counting(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + 1);
    return bytes;
}

class RawSendWindow : public testing::Test {
protected:
    // The window over a recording port (COM3 on a CH340), opened, with the file loaded.
    TForm1& startOpenAndLoad(const std::string& bytes) {
        // The fixture takes ownership of the port; port_ keeps a raw pointer to it that stays
        // valid while fixture_ lives.
        auto port = std::make_unique<RecordingSerialPort>();
        port_ = port.get();
        WindowFixture::Options options;
        options.devices = {WindowFixture::ch340("ttyUSB0")};
        options.serialPort = std::move(port);
        TForm1& form = fixture_.create(std::move(options));
        form.show();
        choose(form.ComboBox1, "COM3");
        form.ButtonM200->click();
        EXPECT_TRUE(form.portSession().isOpen());
        load(form, bytes);
        // Clearing here leaves only the calls made by the test itself in writes() and calls().
        port_->clearCalls();
        return form;
    }

    void load(TForm1& form, const std::string& bytes) {
        fixture_.dataDir().write("data.bin", bytes);
        const QString path = QString::fromStdString((fixture_.dataDir() / "data.bin").string());
        form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
        form.ButtonM104->click();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(form.transfer().fileLoaded());
    }

    // What was written, in order, as one string.
    std::string written() const {
        std::string all;
        for (const QByteArray& w : port_->writes())
            all += w.toStdString();
        return all;
    }

    QString panel(TForm1& form, int index) { return form.StatusBar1->panelText(index); }

    WindowFixture fixture_;
    RecordingSerialPort* port_ = nullptr;
};

TEST_F(RawSendWindow, LoadingShowsSizeNameAndCrc32AndAMissingFileSaysSo) {
    TForm1& form = startOpenAndLoad(counting(1000));
    EXPECT_EQ(panel(form, travik::StatusPanelCount), QString::fromUtf8("文件大小：1000 字节！"));
    EXPECT_EQ(panel(form, travik::StatusPanelInfo), form.transfer().transferFilePath());
    EXPECT_EQ(form.transfer().transferFileName(), "data.bin");
    EXPECT_EQ(form.transfer().fileSize(), 1000u);
    EXPECT_EQ(form.OpenDialog1.filter(), "Any file (*.*)|*.*|Binary files (*.*)|*.bin|");
    EXPECT_TRUE(panel(form, travik::StatusPanelCrc).startsWith("CRC32 IEEE-802.3: "));
    // 18 is the length of the "CRC32 IEEE-802.3: " prefix, which leaves eight characters for the
    // 32-bit value.
    EXPECT_EQ(panel(form, travik::StatusPanelCrc).size(), 18 + 8);

    // A path that does not exist unloads the loaded file and says so on the info panel.
    form.OpenDialog1.user = [](const travik::FileDialog&) { return QStringLiteral("/no/such"); };
    form.ButtonM104->click();
    EXPECT_FALSE(form.transfer().fileLoaded());
    EXPECT_EQ(panel(form, travik::StatusPanelInfo), QString::fromUtf8("文件不存在! "));

    // A cancelled dialog, which answers nullopt, leaves nothing loaded.
    form.OpenDialog1.user = [](const travik::FileDialog&) { return std::nullopt; };
    form.ButtonM104->click();
    EXPECT_FALSE(form.transfer().fileLoaded());
}

// A FIFO would hold the window until a writer came, a directory has nothing to send.
TEST_F(RawSendWindow, AFifoOrAFolderChosenToSendIsRefusedWithTheReasonInBothLanguages) {
    TForm1& form = startOpenAndLoad(counting(10));
    const auto fifo = fixture_.dataDir() / "fifo";
    // The FIFO gets owner-only read and write, and nothing ever opens it for writing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(fixture_.dataDir() / "folder");
    struct Case {
        const char* name;
        int language;
        const char* box;
    };
    const Case cases[] = {
        {"fifo", 1033, "The file \"fifo\" cannot be sent: is not a regular file!"},
        {"fifo", 2052, "不能发送文件 \"fifo\"：不是普通文件！"},
        {"folder", 1033, "The file \"folder\" cannot be sent: is a directory!"},
    };
    for (const Case& c : cases) {
        // The language is switched before each click, because the box is worded when the file is
        // refused.
        form.state().UiLanguage = c.language;
        const QString path = QString::fromStdString((fixture_.dataDir() / c.name).string());
        form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
        form.ButtonM104->click();
        EXPECT_FALSE(form.transfer().fileLoaded()) << c.name;
        ASSERT_FALSE(fixture_.boxes().empty());
        EXPECT_EQ(fixture_.boxes().back(), QString::fromUtf8(c.box));
    }
    // One box per case: no refusal shows a second box.
    EXPECT_EQ(fixture_.boxes().size(), std::size(cases));
}

TEST_F(RawSendWindow, AFileOver16MiBIsRefusedWithItsNameAndSizeAndNothingIsSent) {
    TForm1& form = startOpenAndLoad(counting(10));
    fixture_.dataDir().write("huge.bin", "");
    const auto path = fixture_.dataDir() / "huge.bin";
    // 16'777'217 is one byte over 16 MiB, since 16 × 1024 × 1024 = 16'777'216; resizing gives the
    // file that size without writing its bytes.
    std::filesystem::resize_file(path, 16'777'217);
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(path.string());
    };
    form.ButtonM104->click();
    EXPECT_FALSE(form.transfer().fileLoaded());
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{"The file \"huge.bin\" has 16777217 bytes, more than 16 MiB "
                                   "(16777216 bytes): it cannot be sent!"});

    form.ButtonM105->click(); // asks for a file again, and the recorded box answers no
    EXPECT_FALSE(form.transfer().fileSending());
    // Neither the refused load nor the send button wrote anything to the port.
    EXPECT_TRUE(port_->writes().empty());
}

TEST_F(RawSendWindow, EachTickSendsTheNextPieceAndShowsHowFarItGot) {
    TForm1& form = startOpenAndLoad(counting(1000));
    form.ButtonM105->click();
    ASSERT_TRUE(form.transfer().fileSending());
    ASSERT_TRUE(form.Timer5->isActive());
    form.Timer5->stop(); // the test ticks itself

    // Each tick sends 256 bytes: 256, 512, 768 and 1000 of 1000 give 25.6, 51.2, 76.8 and 100
    // percent, shown with the fraction dropped.
    const char* const progress[] = {" File transmited  25%", " File transmited  51%",
                                    " File transmited  76%", " File transmited  100%"};
    for (const char* text : progress) {
        form.Timer5Timer();
        EXPECT_EQ(panel(form, travik::StatusPanelSent), text);
    }
    EXPECT_EQ(port_->writes().size(), 4u);
    // The four pieces, joined, are the file byte for byte, and nothing follows the file.
    EXPECT_EQ(written(), counting(1000));

    // Complete once the port says its bytes have left.
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.transfer().fileSending(); }));
    // The last port call is a drain, and the send counts as complete only after it.
    EXPECT_EQ(port_->calls().back().op, Op::Drain);
    EXPECT_EQ(panel(form, travik::StatusPanelSent), "1000 bytes transmited! ");
    EXPECT_EQ(panel(form, travik::StatusPanelCount), QString::fromUtf8("File size：1000 bytes！"));
    EXPECT_TRUE(
        panel(form, travik::StatusPanelState).startsWith(QString::fromUtf8("文件传输耗时：")));
    EXPECT_FALSE(form.Timer5->isActive());
    form.Timer5Timer();
    EXPECT_EQ(port_->writes().size(), 4u) << "an ended send sends nothing more";
}

TEST_F(RawSendWindow, AFailedWriteStopsTheSendWithAnErrorAndClosesThePort) {
    TForm1& form = startOpenAndLoad(counting(1000));
    form.ButtonM105->click();
    form.Timer5->stop();
    form.Timer5Timer();
    // From here every write fails with EIO, so the second tick's piece is lost after the first 256
    // bytes went out.
    port_->failCalls(Op::Write, SerialError{EIO, "gone"});
    form.Timer5Timer();

    EXPECT_FALSE(form.transfer().fileSending());
    EXPECT_FALSE(form.portSession().isOpen());
    // These two are Chinese whatever the language.
    EXPECT_EQ(panel(form, travik::StatusPanelState), QString::fromUtf8("当前串口意外关闭!"));
    EXPECT_EQ(form.ButtonM200->text(), QString::fromUtf8("打开串口"));
    // The stop is reported against the 256 of 1000 bytes sent, which is 25%.
    EXPECT_EQ(panel(form, travik::StatusPanelSent), " File transmission stopped at 25%");
    EXPECT_EQ(form.sendPipeline().bytesSent(), 256u) << "the failed piece is not counted";
    const auto calls = port_->calls().size();
    form.Timer5Timer();
    EXPECT_EQ(port_->calls().size(), calls) << "no retry after the failure";
}

TEST_F(RawSendWindow, AnAbortStopsTheSendWhereItWasAndSaysSo) {
    TForm1& form = startOpenAndLoad(counting(1000));
    form.ButtonM105->click();
    form.Timer5->stop();
    form.Timer5Timer();
    // One tick has started the transfer clock, which the abort must stop.
    ASSERT_TRUE(form.transfer().transferClockRunning());
    // Unlike a failed write, an abort leaves the port open and stops the transfer clock along with
    // Timer5.
    form.Abort1Click();

    EXPECT_FALSE(form.transfer().fileSending());
    EXPECT_FALSE(form.transfer().transferClockRunning());
    EXPECT_FALSE(form.Timer5->isActive());
    EXPECT_EQ(panel(form, travik::StatusPanelSent), " File transmission stopped at 25%");
    EXPECT_TRUE(form.portSession().isOpen());
}

// A line lost during the send is told once, in the interface language; the send's next tick
// finds the port closed and stops without telling it again.
TEST_F(RawSendWindow, ALostLineIsToldOnceAndTheSendStops) {
    TForm1& form = startOpenAndLoad(counting(1000));
    form.ButtonM105->click();
    form.Timer5->stop();
    form.Timer5Timer();
    form.portSession().lineLost(form.state().UiLanguage);
    ASSERT_EQ(panel(form, travik::StatusPanelState), "COM Closed!");
    form.Timer5Timer();

    EXPECT_FALSE(form.transfer().fileSending());
    EXPECT_EQ(panel(form, travik::StatusPanelState), "COM Closed!");
    EXPECT_EQ(form.ButtonM200->text(), "Open Port");
    EXPECT_EQ(panel(form, travik::StatusPanelSent), " File transmission stopped at 25%");
}

TEST_F(RawSendWindow, BytesThatNeverLeaveThePortStopTheSendInsteadOfCompletingIt) {
    TForm1& form = startOpenAndLoad(counting(10));
    // Every drain fails with ETIMEDOUT, so all 10 bytes are written but never confirmed as gone.
    port_->failCalls(Op::Drain, SerialError{ETIMEDOUT, "held"});
    form.ButtonM105->click();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.transfer().fileSending(); }));
    // All the bytes were handed to the port, so the stop is at 100%, yet the send is not reported
    // complete and the port stays open.
    EXPECT_EQ(panel(form, travik::StatusPanelSent), " File transmission stopped at 100%");
    EXPECT_TRUE(form.portSession().isOpen());
}

TEST_F(RawSendWindow, AClosedPortOrNoFileIsAskedAboutFirst) {
    TForm1& form = startOpenAndLoad(counting(10));
    // Clicking the port button again closes the port that startOpenAndLoad opened.
    form.ButtonM200->click();
    ASSERT_FALSE(form.portSession().isOpen());
    std::vector<QString> asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Every question must offer Yes and No; each one is recorded and answered with the current
    // value of answer.
    form.messageBox = [&](const QString& text, QMessageBox::StandardButtons buttons, QPoint) {
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
        asked.push_back(text);
        return answer;
    };

    form.ButtonM105->click();
    // With the port closed, the send asks first; the No leaves a hint on the info panel and starts
    // no send.
    EXPECT_EQ(asked, std::vector<QString>{"The COM is close, Do you want open the COM now ? "});
    EXPECT_EQ(panel(form, travik::StatusPanelInfo), QString::fromUtf8("Please Open COM！"));
    EXPECT_FALSE(form.transfer().fileSending());

    answer = QMessageBox::Yes;
    form.ButtonM105->click();
    EXPECT_TRUE(form.portSession().isOpen());
    EXPECT_TRUE(form.transfer().fileSending()) << "a Yes opens the port and starts the send";
    // The 10-byte send is allowed to finish, so the next part starts with no send running.
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.transfer().fileSending(); }));

    form.OpenDialog1.user = [](const travik::FileDialog&) { return std::nullopt; };
    form.ButtonM104->click();
    asked.clear();
    bool dialogRan = false;
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        dialogRan = true;
        return std::nullopt;
    };
    // No file is loaded by now, so the send asks for one; answer is still Yes, so the dialog runs,
    // and its cancel leaves nothing to send.
    form.ButtonM105->click();
    EXPECT_EQ(asked, std::vector<QString>{"Do you want to open a file now ?"});
    EXPECT_TRUE(dialogRan);
    EXPECT_FALSE(form.transfer().fileSending());
}

TEST_F(RawSendWindow, StartingTheSendEndsATimedSendOfTheMainString) {
    TForm1& form = startOpenAndLoad(counting(10));
    // Checking the timed send locks its interval field while it runs.
    form.Edit_Main_Timer->setText("1000");
    form.CheckBoxM001->setChecked(true);
    ASSERT_FALSE(form.Edit_Main_Timer->isEnabled());
    form.ButtonM105->click();
    // Starting the file send unchecks the timed send and unlocks its field.
    EXPECT_FALSE(form.CheckBoxM001->isChecked());
    EXPECT_TRUE(form.Edit_Main_Timer->isEnabled());
    EXPECT_TRUE(form.transfer().fileSending());
}

// On a real line: one end of a pty pair bound as COM20, the test reading the other.
TEST(RawSendOnPty, TheFileArrivesWholeWithItsCrc16IbmLowByteFirst) {
    PtyPair pty;
    WindowFixture fixture;
    // COM20 is bound to the pty's device, so the window's port list offers it.
    fixture.bindPort(20, pty.devicePath());
    TForm1& form = fixture.create();
    form.show();
    choose(form.ComboBox1, "COM20");
    form.ButtonM200->click();
    ASSERT_TRUE(form.portSession().isOpen());

    // At 256 bytes a tick, 70000 bytes take 274 pieces, the last one 112 bytes, so the send spans
    // many ticks.
    const std::string data = counting(70000);
    fixture.dataDir().write("image.bin", data);
    const QString path = QString::fromStdString((fixture.dataDir() / "image.bin").string());
    form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
    form.ButtonM104->click();
    choose(form.ComboBox3, "CRC16-IBM");
    // With CRC16-IBM chosen and CheckBoxM301 checked, two CRC bytes follow the file, so 70000 + 2
    // = 70002 bytes arrive.
    form.CheckBoxM301->setChecked(true);
    form.ButtonM105->click();

    std::string arrived;
    ASSERT_TRUE(WindowFixture::waitFor([&] {
        // Each poll reads at most what is still missing, waiting up to 5 ms, and the wait ends
        // only when all 70002 bytes are in and the send has ended.
        arrived += pty.read(70002 - arrived.size(), 5ms);
        return arrived.size() == 70002 && !form.transfer().fileSending();
    }));
    EXPECT_EQ(arrived.substr(0, 70000), data);
    // The expected CRC is computed over the file's 70000 bytes alone.
    const auto crc = travik::terminal::computeCrc(
        travik::terminal::CrcKind::Ibm16,
        std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
    // The CRC goes out low byte first, so a value of 0x1234 would arrive as 0x34 then 0x12.
    EXPECT_EQ(arrived.substr(70000), std::string({char(crc.value & 0xFF), char(crc.value >> 8)}));
    // The sent count includes the two CRC bytes.
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelSent), "70002 bytes transmited! ");
    EXPECT_TRUE(form.StatusBar1->panelText(travik::StatusPanelState)
                    .endsWith(QString::fromUtf8(" 毫秒！")));
}

} // namespace
