// YModem through the main window on a real line: lrzsz's rb and sb at the far end of a pty
// bound as COM20, the progress window showing, cancels from either side, and the window
// closing in the middle of a transfer.
#include "app/status_bar.h"
#include "peers/lrzsz_peer.h"
#include "peers/pty_pair.h"
#include "support/qt_wait.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"
#include "terminal/terminal_window.h"
#include "transfer/file_transfer.h"
#include "transfer/form2.h"
#include "ymodem_wire.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <thread>

namespace {

using travik::TForm1;
using travik::test::choose;
using travik::test::LrzszPeer;
using travik::test::PtyPair;
using travik::test::shownText;
using travik::test::TempDir;
using travik::test::WindowFixture;
using namespace std::chrono_literals;

// The upper bound for each wait on a whole transfer over the pty; the tests that move 16 MiB or
// more allow 120 s instead.
constexpr auto kTransferTime = 60s;

std::string randomBytes(std::size_t size) {
    // Seeded with the size, so a given size always yields the same bytes and a failure repeats run
    // after run.
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& b : bytes)
        b = char(random());
    return bytes;
}

std::string fileText(const std::filesystem::path& path) {
    // Read in binary so no line-ending translation changes the bytes; a missing file reads as an
    // empty string.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string textOf(const travik::transfer::test::Bytes& bytes) {
    // Turns wire bytes built by the YModem helpers into a string that pty_.write can send.
    return {bytes.begin(), bytes.end()};
}

// Writes the file to the data directory and chooses it in the open dialog of a send.
QString offerFile(WindowFixture& fixture, TForm1& form, const std::string& name,
                  const std::string& bytes) {
    // The bytes are written first, so the path exists when the send's dialog hook returns it; the
    // path is returned so tests can check the window's texts.
    fixture.dataDir().write(name, bytes);
    const QString path = QString::fromStdString((fixture.dataDir() / name).string());
    form.OpenDialog1.user = [path](const travik::FileDialog&) { return path; };
    return path;
}

// Each test runs a real lrzsz command at the far end of a pty and drives the window against it.
class YModemOnPty : public testing::Test {
protected:
    // The window with COM20 bound to the peer's pty and chosen, the port still closed.
    TForm1& startWith(const std::string& command) {
        // The peer runs in peerDir_, so files it receives land there and files it sends are read
        // from there.
        peer_ = std::make_unique<LrzszPeer>(command, peerDir_.path());
        // COM20 is mapped to the peer's pty device; startWith only chooses it, and the transfer
        // command opens it.
        fixture_.bindPort(20, peer_->devicePath());
        TForm1& form = fixture_.create();
        form.show();
        choose(form.ComboBox1, "COM20");
        return form;
    }

    QString offerFile(TForm1& form, const std::string& name, const std::string& bytes) {
        return ::offerFile(fixture_, form, name, bytes);
    }

    bool sentAtLeast(TForm1& form, std::uint32_t bytes) {
        // Polls the sender's progress counter so a test can act once the transfer is mid-data; it
        // gives up after kTransferTime.
        return WindowFixture::waitFor(
            [&] { return form.transfer().progress().YModemSentBytes >= bytes; }, kTransferTime);
    }

    // The peer's log, attached to failed assertions; empty before a peer exists.
    std::string failureNote() const { return peer_ ? peer_->log() : std::string(); }

    // Declared first so it is destroyed last, after the peer and the window that can still touch
    // its files.
    TempDir peerDir_;
    WindowFixture fixture_;
    std::unique_ptr<LrzszPeer> peer_;
};

// The window with COM20 bound to a bare pty whose far end the test plays.
class YModemOnBarePty : public testing::Test {
protected:
    // uiLanguage chooses the language of the window's texts; tests that pass 2052 expect the
    // Chinese messages checked below.
    TForm1& start(int uiLanguage = 1033) {
        fixture_.bindPort(20, pty_.devicePath());
        WindowFixture::Options options;
        options.uiLanguage = uiLanguage;
        TForm1& form = fixture_.create(std::move(options));
        form.show();
        choose(form.ComboBox1, "COM20");
        return form;
    }

    QString offerFile(TForm1& form, const std::string& name, const std::string& bytes) {
        return ::offerFile(fixture_, form, name, bytes);
    }

    // Declared before fixture_, so the window is destroyed while the pty still exists.
    PtyPair pty_;
    WindowFixture fixture_;
};

TEST_F(YModemOnPty, SendsAFileToRbByteIdenticalWithTheProgressWindowShowing) {
    TForm1& form = startWith("rb --ymodem");
    // 1 MiB = 1048576 bytes, exactly 1024 blocks of 1 KiB, which is the size Edit4 must show.
    const std::string data = randomBytes(1 << 20);
    // A non-ASCII name checks that the header carries the name as the file system spells it.
    const QString path = offerFile(form, "固件.bin", data);
    form.Send1Click();

    ASSERT_TRUE(form.portSession().isOpen()) << "the command opens the chosen port";
    EXPECT_TRUE(form.Form2()->isVisible());
    EXPECT_EQ(form.Form2()->Label1->text(), QString::fromUtf8("正在发送"));
    EXPECT_EQ(form.Form2()->Edit1->text(), path);
    EXPECT_EQ(form.Form2()->Edit4->text(), "1048576");
    EXPECT_TRUE(form.reception().viewsSuspended());

    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.portSession().isOpen(); }, kTransferTime))
        << failureNote();
    EXPECT_EQ(form.ButtonM200->text(), "Open Port") << "a completed send closes the port";
    EXPECT_EQ(form.Form2()->Edit10->text(), "The transmission ends normally!");
    const QString sent = form.StatusBar1->panelText(travik::StatusPanelSent);
    EXPECT_TRUE(sent.endsWith(" bytes transmitted!")) << sent.toStdString();
    // 1024 data blocks of 1029 bytes each (STX, block number, its complement, 1024 data bytes, 2
    // CRC bytes) make at least 1,053,696 bytes counted, with the header and end of transfer on
    // top.
    EXPECT_GE(sent.section(' ', 0, 0).toLongLong(), 1024 * 1029) << "every data block counted";
    EXPECT_TRUE(form.StatusBar1->panelText(travik::StatusPanelState)
                    .startsWith(QString::fromUtf8("文件传输耗时：")));
    // Polled because the window closes itself a moment after the port closes.
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.Form2()->isVisible(); }))
        << "the window closes itself after the completed send";
    EXPECT_EQ(form.Form2()->Edit9->text(), "1024 K / 1024 K");
    EXPECT_FALSE(form.reception().viewsSuspended());
    EXPECT_FALSE(form.transfer().fileLoaded()) << "a further send loads the file again";

    // Waits for rb to finish before its copy is read.
    ASSERT_TRUE(peer_->waitForExit(10s));
    EXPECT_EQ(fileText(peerDir_ / "固件.bin"), data)
        << "the name goes out as the file system has it";
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(YModemOnPty, ReceivesAFileFromSbAndSavesItWhereTheUserChooses) {
    // One byte past 1 MiB, so the last block carries one real byte plus padding, which the length
    // from the header must strip.
    const std::string data = randomBytes((1 << 20) + 1);
    peerDir_.write("接收数据.bin", data);
    TForm1& form = startWith("sb --ymodem 接收数据.bin");
    const auto target = fixture_.dataDir() / "saved" / "copy.bin";
    // The folder is made first, so the save only has to write the file.
    std::filesystem::create_directories(target.parent_path());
    QString proposed;
    form.SaveDialog1.user = [&](const travik::FileDialog& dialog) {
        proposed = dialog.fileName();
        return QString::fromStdString(target.string());
    };
    form.Receive1Click();
    ASSERT_TRUE(form.portSession().isOpen());
    EXPECT_TRUE(form.Form2()->isVisible());
    EXPECT_EQ(form.Form2()->Label1->text(), QString::fromUtf8("正在接收:"));

    ASSERT_TRUE(
        WindowFixture::waitFor([&] { return std::filesystem::exists(target); }, kTransferTime))
        << failureNote();
    // The save dialog is offered the name sent in the header.
    EXPECT_EQ(proposed, QString::fromUtf8("接收数据.bin"));
    EXPECT_EQ(fileText(target), data);
    EXPECT_FALSE(form.Form2()->isVisible()) << "the delayed save closes the window";
    EXPECT_EQ(form.Form2()->Button1->text(), QString::fromUtf8("关闭窗口"));
    EXPECT_EQ(form.Form2()->Edit1->text(), QString::fromUtf8("接收文件名 : 接收数据.bin"));
    EXPECT_FALSE(form.portSession().isOpen());
    EXPECT_FALSE(form.reception().viewsSuspended());
    EXPECT_EQ(form.reception().buffer().length(), 0u) << "the buffers are cleared after the save";
    // Exactly one entry in the folder, so the save left no temporary or partial file beside the
    // target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(target.parent_path()), {}), 1)
        << "nothing but the file";

    // The file stays for a further save from the menu.
    const auto again = fixture_.dataDir() / "saved" / "again.bin";
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(again.string());
    };
    // The received file is kept after the automatic save, so the menu can save it again.
    form.SaveReceiveFile1Click();
    EXPECT_EQ(fileText(again), data);
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(YModemOnPty, AnEmptyFileReceivedWholeIsSavedAsAnEmptyFile) {
    peerDir_.write("empty.bin", "");
    // A zero-length file still goes through a header and an end of transfer; the save must write
    // an empty file, not skip it.
    TForm1& form = startWith("sb --ymodem empty.bin");
    const auto target = fixture_.dataDir() / "empty copy.bin";
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(target.string());
    };
    form.Receive1Click();

    ASSERT_TRUE(
        WindowFixture::waitFor([&] { return std::filesystem::exists(target); }, kTransferTime))
        << failureNote();
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(YModemOnPty, AReceiveLongerThanTheViewsBufferStillArrivesWhole) {
    // More bytes on the line than the receive buffer of the views takes (16 MiB).
    const std::string data = randomBytes((16 << 20) + 4096);
    peerDir_.write("large.bin", data);
    // -k makes sb send 1 KiB blocks.
    TForm1& form = startWith("sb --ymodem -k large.bin");
    const auto target = fixture_.dataDir() / "large.bin";
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(target.string());
    };
    form.Receive1Click();

    ASSERT_TRUE(WindowFixture::waitFor([&] { return std::filesystem::exists(target); }, 120s))
        << failureNote();
    // EXPECT_TRUE on == keeps gtest from printing 16 MiB of bytes when the check fails.
    EXPECT_TRUE(fileText(target) == data);
    EXPECT_TRUE(fixture_.boxes().empty());
}

TEST_F(YModemOnPty, CancelFromTheProgressWindowStopsTheSendAndTheFarEnd) {
    TForm1& form = startWith("rb --ymodem");
    offerFile(form, "big.bin", randomBytes(4 << 20));
    form.Send1Click();
    // Waits until 64 KiB have gone, so the cancel lands mid-data and not during the handshake.
    ASSERT_TRUE(sentAtLeast(form, 64 * 1024)) << failureNote();

    // The checks right after expect the window closed, the worker joined and the counters reset by
    // the time click() returns.
    form.Form2()->Button1->click();
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0) << "the worker is joined";
    EXPECT_FALSE(form.transfer().yModemSending());
    EXPECT_FALSE(form.reception().viewsSuspended());
    EXPECT_EQ(form.transfer().progress().YModemSentBytes, 0u) << "the counters are reset";
    // rb must notice the cancel on the line and exit by itself.
    EXPECT_TRUE(peer_->waitForExit(10s)) << "rb gave up on the cancel";

    // A new send can start at once.
    offerFile(form, "small.bin", randomBytes(100));
    // A second send starts at once: a visible window and exactly one worker.
    form.Send1Click();
    EXPECT_TRUE(form.Form2()->isVisible());
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 1);
}

TEST_F(YModemOnPty, RbCancellingMidFileEndsTheSendWithItsNotice) {
    TForm1& form = startWith("rb --ymodem");
    offerFile(form, "big.bin", randomBytes(4 << 20));
    form.Send1Click();
    ASSERT_TRUE(sentAtLeast(form, 64 * 1024)) << failureNote();
    // The peer is interrupted mid-data, and the window must see this as a cancel from the far end.
    ASSERT_TRUE(peer_->interrupt());

    ASSERT_TRUE(WindowFixture::waitFor([&] { return !fixture_.boxes().empty(); }, kTransferTime))
        << failureNote();
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{"The transfer was cancelled by the remote system"});
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_FALSE(form.transfer().fileSending());
    EXPECT_FALSE(form.transfer().yModemSending());
    // Polled because the worker can still be winding down when the box appears.
    ASSERT_TRUE(
        WindowFixture::waitFor([] { return travik::test::threadsNamed("ymodem worker") == 0; }));
}

TEST_F(YModemOnPty, SbCancellingMidFileEndsTheReceiveWithoutAFile) {
    peerDir_.write("incoming.bin", randomBytes(4 << 20));
    TForm1& form = startWith("sb --ymodem incoming.bin");
    bool saveOffered = false;
    // Returning no path would refuse any save; saveOffered records whether the dialog is opened at
    // all.
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        saveOffered = true;
        return std::nullopt;
    };
    form.Receive1Click();
    // Waits until 64 KiB have arrived, so the cancel comes mid-data.
    ASSERT_TRUE(WindowFixture::waitFor(
        [&] { return form.transfer().progress().ReceivedFileLength >= 64 * 1024; }, kTransferTime))
        << failureNote();
    ASSERT_TRUE(peer_->interrupt());

    ASSERT_TRUE(WindowFixture::waitFor([&] { return !fixture_.boxes().empty(); }, kTransferTime))
        << failureNote();
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{"The transfer was cancelled by the remote system"});
    EXPECT_FALSE(form.Form2()->isVisible());
    ASSERT_TRUE(
        WindowFixture::waitFor([] { return travik::test::threadsNamed("ymodem worker") == 0; }));
    // Runs what was posted to the window, so a save scheduled by the end of the receive would have
    // started the timer by now.
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_FALSE(form.Delay_Save_Timer->isActive());
    EXPECT_FALSE(saveOffered);

    // What came before the cancel is no file to save, and the save says how far it came.
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString((fixture_.dataDir() / "partial.bin").string());
    };
    // A save from the menu after the cancel must refuse the partial data.
    form.SaveReceiveFile1Click();
    EXPECT_FALSE(std::filesystem::exists(fixture_.dataDir() / "partial.bin"));
    const QString said = fixture_.boxes().back();
    EXPECT_TRUE(said.startsWith("The file did not arrive whole (")) << said.toStdString();
    EXPECT_TRUE(said.endsWith(" bytes received of 4194304): nothing was saved!"))
        << said.toStdString();
    // The count is the first word after the first '(': for "The file did not arrive whole (65536
    // bytes received of 4194304)" it yields 65536.
    const qulonglong arrived = said.section('(', 1).section(' ', 0, 0).toULongLong();
    EXPECT_GE(arrived, 64u * 1024);
    // 4194304 = 4 << 20, the size sb announced; fewer bytes arrived.
    EXPECT_LT(arrived, 4u << 20);

    // None of the packets the receive took comes to the views once they go on. The tail of sb's
    // cancel (CAN bytes, then backspaces) may still be arriving when the receive has ended; that
    // is the line's, shown like anything else that comes after.
    form.Timer2Timer();
    // The split yields one token per byte shown in RichEdit2.
    const QStringList after =
        shownText(form.RichEdit2)
            .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](const QString& byte) {
        // 0x18 is CAN and 0x08 is backspace, the two kinds of byte in sb's cancel tail; any other
        // token would be a packet byte leaking into the view.
        return byte == QStringLiteral("18") || byte == QStringLiteral("08");
    })) << after.join(' ').toStdString();
}

TEST_F(YModemOnPty, ClosingTheWindowMidReceiveCancelsItAndLeavesNoFile) {
    peerDir_.write("incoming.bin", randomBytes(4 << 20));
    TForm1& form = startWith("sb --ymodem incoming.bin");
    bool saveOffered = false;
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        saveOffered = true;
        return QString::fromStdString((fixture_.dataDir() / "copy.bin").string());
    };
    form.Receive1Click();
    ASSERT_TRUE(WindowFixture::waitFor(
        [&] { return form.transfer().progress().ReceivedFileLength >= 64 * 1024; }, kTransferTime))
        << failureNote();

    // Closing the main window mid-receive must cancel the receive and join the worker before
    // close() returns.
    form.close();
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0);
    EXPECT_FALSE(form.Form2()->isVisible());
    // Destroying the window before the checks shows that even its teardown offers no save and
    // writes no copy.
    fixture_.destroy();
    EXPECT_FALSE(saveOffered);
    EXPECT_FALSE(std::filesystem::exists(fixture_.dataDir() / "copy.bin"));
    EXPECT_TRUE(peer_->waitForExit(10s)) << "sb was told of the cancel";
}

TEST_F(YModemOnPty, ClosingTheWindowMidSendCancelsItAndRbKeepsNoPartFile) {
    TForm1& form = startWith("rb --ymodem");
    offerFile(form, "big.bin", randomBytes(4 << 20));
    form.Send1Click();
    ASSERT_TRUE(sentAtLeast(form, 64 * 1024)) << failureNote();

    // Closing mid-send must cancel the send and join its worker before close() returns.
    form.close();
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0);
    EXPECT_FALSE(form.Form2()->isVisible());
    fixture_.destroy();
    EXPECT_TRUE(peer_->waitForExit(10s)) << "rb was told of the cancel";
    // Once rb has seen the cancel, no big.bin may remain in its folder.
    EXPECT_FALSE(std::filesystem::exists(peerDir_.path() / "big.bin")) << failureNote();
}

// A receiver that asks for the file once, as soon as the command has opened the port, while the
// user is still choosing the file.
TEST_F(YModemOnBarePty, ARequestThatCameWhileTheFileWasChosenStartsTheSend) {
    TForm1& form = start();
    const QString path = offerFile(form, "small.bin", randomBytes(100));
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        // Plays the receiver's request while the dialog is still open; waiting until the reception
        // buffer holds that one byte makes sure the request was read before the file is returned.
        pty_.write("C");
        EXPECT_TRUE(
            WindowFixture::waitFor([&] { return form.reception().buffer().length() == 1; }));
        return path;
    };
    form.Send1Click();
    // The header packet is 133 bytes: SOH, block number, its complement, 128 bytes and a 2-byte
    // CRC.
    EXPECT_EQ(pty_.read(133, 5s).size(), 133u) << "the header answers the request";
}

TEST_F(YModemOnBarePty, AFileOver16MiBIsRefusedBeforeAnythingIsSent) {
    TForm1& form = start(2052);
    const QString path = offerFile(form, "大文件.bin", "");
    // 16'777'217 is one byte over 16 MiB (16,777,216); the size is set without writing any data.
    std::filesystem::resize_file(path.toStdString(), 16'777'217);
    form.Send1Click();
    EXPECT_EQ(
        fixture_.boxes(),
        std::vector<QString>{QString::fromUtf8(
            "文件 \"大文件.bin\" 有 16777217 字节，超过 16 MiB（16777216 字节），不能发送！")});
    EXPECT_FALSE(form.transfer().yModemSending());
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0) << "no sender waits for a request";
    // A request after the refusal must go unanswered.
    pty_.write("C");
    std::string answer;
    // Reads up to one byte at a time, waiting at most 5 ms each, for 300 ms; waitFor returns false
    // only if nothing arrives in that time.
    EXPECT_FALSE(WindowFixture::waitFor(
        [&] {
            answer += pty_.read(1, 5ms);
            return !answer.empty();
        },
        300ms))
        << "a request gets no header";
}

TEST_F(YModemOnPty, A16MiBFileArrivesWholeAtRb) {
    TForm1& form = startWith("rb --ymodem");
    const std::string data = randomBytes(16 << 20);
    offerFile(form, "full.bin", data);
    form.Send1Click();
    // The finished send closes the port, which marks the end; 120 s allows for 16 MiB.
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.portSession().isOpen(); }, 120s))
        << failureNote();
    EXPECT_EQ(form.Form2()->Edit10->text(), "The transmission ends normally!");
    ASSERT_TRUE(peer_->waitForExit(10s));
    EXPECT_TRUE(fileText(peerDir_ / "full.bin") == data);
    EXPECT_TRUE(fixture_.boxes().empty());
}

// An image sent while the port is closed waits for it, says so, and goes on once it is opened;
// the window's texts are those of the send, whatever ran before.
TEST_F(YModemOnBarePty, ASendOnAClosedPortSaysSoAndGoesOnOnceThePortIsOpened) {
    TForm1& form = start();
    // A receive followed by an abort leaves the window with the receive's texts, so the checks
    // below show that the send sets its own.
    form.Receive1Click();
    form.Abort1Click();
    ASSERT_EQ(form.Form2()->Button1->text(), QString::fromUtf8("关闭窗口"));
    // Closes the port the receive opened.
    form.ButtonM200Click();
    ASSERT_FALSE(form.portSession().isOpen());
    // Drains what the receive wrote, so the later read starts at the header.
    pty_.readUntilQuiet(50ms);
    offerFile(form, "raw.bin", "raw");
    // Loads raw.bin directly; the status bar sizes it at 3 bytes before the image replaces it.
    form.ButtonM104Click();
    ASSERT_EQ(form.StatusBar1->panelText(travik::StatusPanelCount),
              QString::fromUtf8("文件大小：3 字节！"));

    const std::vector<std::uint8_t> image(1000, 0x5A);
    form.transfer().loadImage(image);
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelCount),
              QString::fromUtf8("文件大小：1000 字节！"))
        << "the image's size, not the raw file's";
    // Accepted while the port is closed; the window waits instead of refusing.
    ASSERT_TRUE(form.transfer().sendImage("/images/app.bin", "app.bin"));
    travik::TForm2& window = *form.Form2();
    EXPECT_EQ(window.Edit10->text(), "The port is not open: the send goes on once it is opened!");
    EXPECT_EQ(window.Button1->text(), QString::fromUtf8("取消传输"));
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelInfo),
              QString::fromUtf8("Please Open COM！"));

    // Opening the port from the button moves the waiting send on to its handshake.
    form.ButtonM200Click();
    ASSERT_TRUE(form.portSession().isOpen());
    EXPECT_EQ(window.Edit10->text(), "Transmission handshake in progress..");
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelInfo), " ");
    pty_.write("C");
    // Bytes 3 to 10 of the header: after SOH, block number and complement comes the name, app.bin
    // and its terminating NUL, without the folder of the image path.
    EXPECT_EQ(pty_.read(133, 5s).substr(3, 8), std::string("app.bin\0", 8));
}

// The far end hangs up in the middle of the data: the port is lost, and the transfer with it.
TEST_F(YModemOnBarePty, AHangUpMidSendEndsTheSendAtOnceWithTheLostPortMessage) {
    TForm1& form = start();
    offerFile(form, "big.bin", randomBytes(64 * 1024));
    // The request comes once the command has opened the port, which drops what waited before.
    form.Send1Click();
    std::atomic<bool> blockArrived = false;
    // The far end plays the request, the ACK and the next request on its own thread while this
    // thread waits.
    std::thread receiver([&] {
        pty_.write("C");
        // Gives up quietly on a short header; the flag then stays false and the assertion below
        // fails.
        if (pty_.read(133, 5s).size() != 133)
            return;
        // ACK, then C: the header is taken and the first data block is asked for.
        pty_.write("\x06"
                   "C");
        // 1029 bytes is one 1 KiB data block: STX, block number, its complement, 1024 bytes and a
        // 2-byte CRC.
        blockArrived = pty_.read(1029, 5s).size() == 1029;
    });
    const bool arrived = WindowFixture::waitFor([&] { return blockArrived.load(); });
    // Joined before the ASSERT, because an early return with a joinable std::thread would call
    // std::terminate.
    receiver.join();
    ASSERT_TRUE(arrived);

    // Hangs up while the sender waits for the answer to that block.
    pty_.closeFarEnd();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !fixture_.boxes().empty(); }));
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{"The port was lost, the file transfer failed!"});
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0) << "the worker is joined";
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState), "COM Closed!");
    EXPECT_FALSE(form.portSession().isOpen());
    EXPECT_EQ(form.ButtonM200->text(), "Open Port");
    EXPECT_FALSE(form.transfer().fileSending());
    EXPECT_FALSE(form.transfer().yModemSending());
    EXPECT_FALSE(form.Form2()->isVisible());
    EXPECT_FALSE(form.reception().viewsSuspended());
}

TEST_F(YModemOnBarePty, AHangUpMidReceiveEndsTheReceiveAtOnceWithTheLostPortMessage) {
    using namespace travik::transfer::test;
    // 2052 gives the Chinese texts expected below.
    TForm1& form = start(2052);
    bool saveOffered = false;
    form.SaveDialog1.user = [&](const travik::FileDialog&) {
        saveOffered = true;
        return std::nullopt;
    };
    std::atomic<bool> blockAnswered = false;
    std::thread sender([&] {
        // Waits for the receiver's request before sending anything.
        if (pty_.read(1, 5s) != "C")
            return;
        // A header named in.bin, a NUL, then the length 4096: 6 + 1 + 4 = 11 bytes; the explicit
        // length keeps the embedded NUL.
        pty_.write(textOf(header(std::string("in.bin\0"
                                             "4096",
                                             11))));
        // The receiver must ACK the header and ask for the data again with C.
        if (pty_.read(2, 5s) != "\x06"
                                "C")
            return;
        // Block 1 holds 1024 random bytes, the first quarter of the announced 4096.
        pty_.write(textOf(packet(1, bytesOf(randomBytes(1024)), true)));
        blockAnswered = pty_.read(1, 5s) == "\x06";
    });
    form.Receive1Click();
    const bool answered = WindowFixture::waitFor([&] { return blockAnswered.load(); });
    // Joined before the ASSERT, so an early return never destroys a joinable thread.
    sender.join();
    ASSERT_TRUE(answered);

    pty_.closeFarEnd();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !fixture_.boxes().empty(); }));
    const QString lost = QString::fromUtf8("串口意外关闭，文件传输失败！");
    EXPECT_EQ(fixture_.boxes(), std::vector<QString>{lost});
    EXPECT_EQ(travik::test::threadsNamed("ymodem worker"), 0) << "the worker is joined";
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelState),
              QString::fromUtf8("当前串口意外关闭!"));
    EXPECT_FALSE(form.portSession().isOpen());
    EXPECT_TRUE(form.Form2()->isVisible()) << "a receive keeps its window";
    EXPECT_EQ(form.Form2()->Edit10->text(), lost);
    // One 1 KiB block arrived of the 4 KiB the header announced.
    EXPECT_EQ(form.Form2()->Edit9->text(), "1 K / 4 K");
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    // No delayed save was scheduled for the unfinished file.
    EXPECT_FALSE(form.Delay_Save_Timer->isActive());
    EXPECT_FALSE(saveOffered);
}

// A receiver that, like lrzsz's rb, drops whatever came in behind a packet before it answers
// the packet: a cancel sent right behind the packet in flight never reaches it.
TEST_F(YModemOnBarePty, ACancelAlsoReachesAReceiverThatDropsWhatCameWithThePacket) {
    TForm1& form = start();
    // A slow line: the cancel comes again over a second later, long after the drop.
    choose(form.ComboBox2, "9600");
    offerFile(form, "big.bin", randomBytes(64 * 1024));
    form.Send1Click();
    ASSERT_TRUE(form.Form2()->isVisible());

    std::atomic<bool> holdingBlock = false;
    std::string afterAnswer;
    std::thread receiver([&] {
        pty_.write("C");
        if (pty_.read(133, 5s).size() != 133)
            return;
        pty_.write("\x06"
                   "C");
        if (pty_.read(1029, 5s).size() != 1029)
            return;
        holdingBlock = true;
        // The first bytes behind the packet, then what else came with it, are dropped.
        pty_.read(1, 5s);
        pty_.readUntilQuiet(20ms);
        // The block is answered only after the drop; the sender must then send its cancel again.
        pty_.write("\x06");
        // Allows up to 3 s for the repeated cancel; at 9600 baud the pair takes about 2 ms on the
        // wire.
        afterAnswer = pty_.read(2, 3s);
    });
    const bool held = WindowFixture::waitFor([&] { return holdingBlock.load(); }, 10s);
    // Clicks cancel only once the receiver holds the block; otherwise the join and the assertion
    // report the failure.
    if (held)
        form.Form2()->Button1->click();
    receiver.join();
    ASSERT_TRUE(held);
    // 0x18 0x18: two CAN bytes, the repeated cancel.
    EXPECT_EQ(afterAnswer, "\x18\x18") << "the cancel comes again once the block has arrived";
}

} // namespace
