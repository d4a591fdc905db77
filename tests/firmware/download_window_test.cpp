// Downloads from the main window to the bootloader simulator at the far end of a pseudo-terminal
// bound as COM20: the menu steps, the direct send and the bootloader-tool mode with the ways a
// board refuses. The images are made by srec_cat, and what arrives is compared with its binary.
#include "app/status_bar.h"
#include "core/transfer/file_send_buffer.h"
#include "peers/bootloader_simulator.h"
#include "peers/line_rate.h"
#include "peers/pty_pair.h"
#include "support/project_file_text.h"
#include "support/qt_wait.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "transfer/file_transfer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using travik::TForm1;
using travik::discovery::DeviceEvent;
using travik::discovery::DeviceKind;
using travik::test::BootloaderSimulator;
using travik::test::LineRate;
using travik::test::ProjectFileText;
using travik::test::PtyPair;
using travik::test::SettingsFile;
using travik::test::WindowFixture;

std::string Faults(const BootloaderSimulator::Received& received) {
    std::string text;
    for (const auto& fault : received.faults)
        text += fault + "; ";
    return text;
}

// The board took every data block with the line at `rate`.
void ExpectBlocksAt(const BootloaderSimulator::Received& received, std::uint32_t rate) {
    ASSERT_FALSE(received.blockRates.empty());
    for (std::uint32_t blockRate : received.blockRates)
        EXPECT_EQ(blockRate, rate);
}

class DownloadWindow : public testing::Test {
protected:
    DownloadWindow() { fixture_.bindPort(20, pty_.devicePath()); }

    void shell(const std::string& command) const {
        const std::string line = "cd '" + fixture_.dataDir().path().string() + "' && " + command;
        ASSERT_EQ(std::system(line.c_str()), 0) << command;
    }
    std::string path(const std::string& name) const { return (fixture_.dataDir() / name).string(); }

    // An image at 0x20000 with a gap, as S28 records closed by a start address record, and
    // srec_cat's binary of it (gap filled with 0xFF) beside it as name.bin.
    std::string image(const std::string& name, std::size_t first = 3000, std::size_t second = 700) {
        shell("head -c " + std::to_string(first) + " /dev/urandom > a.bin && head -c " +
              std::to_string(second) + " /dev/urandom > b.bin");
        shell("srec_cat a.bin -binary -offset 0x20000 b.bin -binary -offset 0x21000 -o " + name +
              " -address-length=3 -execution-start-address=0x20000");
        shell("srec_cat '(' " + name + " -fill 0xFF -over " + name +
              " ')' -offset - -minimum-addr " + name + " -o " + name + ".bin -binary");
        return path(name);
    }
    std::vector<std::uint8_t> binaryOf(const std::string& name) const {
        const std::string bytes = fixture_.dataDir().read(name + ".bin");
        return {bytes.begin(), bytes.end()};
    }

    // The window with COM20 chosen and opened, as a user starts a download.
    TForm1& startWithCom20Open() {
        TForm1& form = fixture_.create();
        form.show();
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("COM20")));
        form.ComboBox1Change();
        form.ButtonM200Click();
        EXPECT_TRUE(form.portSession().isOpen());
        return form;
    }

    PtyPair pty_;
    WindowFixture fixture_;
};

TEST_F(DownloadWindow, TheTwoMenuStepsDownloadTheImageWhole) {
    TForm1& form = startWithCom20Open();
    BootloaderSimulator::Behaviour behaviour;
    behaviour.naks = {{0, 1}, {2, 3}};
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd(), behaviour);
    const std::string imagePath = image("app.mot");
    fixture_.dataDir().write("p.rbl", ProjectFileText("COM20", imagePath));
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(path("p.rbl"));
    };
    form.OpenRblFile1ForAnalysisClick();
    form.ISPMotFromRblClick();

    ASSERT_TRUE(WindowFixture::waitFor([&] { return board.done(); }, 30s));
    const auto received = board.received();
    EXPECT_TRUE(received.completed);
    EXPECT_TRUE(received.faults.empty()) << Faults(received);
    EXPECT_EQ(received.fileName, "app.mot");
    EXPECT_EQ(received.naksSent, 4);
    EXPECT_TRUE(received.data == binaryOf("app.mot"));
    // The header holds the name, its zero, the length in digits and zeros to the end.
    std::vector<std::uint8_t> header(128, 0);
    const std::string fields = std::string("app.mot") + '\0' + std::to_string(4096 + 700);
    std::copy(fields.begin(), fields.end(), header.begin());
    EXPECT_EQ(received.header, header);
    EXPECT_TRUE(WindowFixture::waitFor([&] { return !form.portSession().isOpen(); }));
    EXPECT_TRUE(fixture_.boxes().empty()) << fixture_.boxes().front().toStdString();
}

// A pseudo-terminal's list of rates ends at 115200: the project's 921600 is shown as the
// custom rate, and the line runs at it from the first step, over a refresh of the port list, to
// the end of the download.
TEST_F(DownloadWindow, TheProjectsRateRunsTheLineThroughTheDownload) {
    TForm1& form = startWithCom20Open();
    ASSERT_EQ(form.ComboBox2->itemText(form.ComboBox2->count() - 1), "115200");
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd());
    fixture_.dataDir().write("p.rbl", ProjectFileText("COM20", image("app.mot"), "921600"));
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(path("p.rbl"));
    };
    form.OpenRblFile1ForAnalysisClick();
    const auto expectCustom921600 = [&] {
        EXPECT_EQ(form.ComboBox2->currentText(), "Custom");
        EXPECT_EQ(form.Edit515->text(), "921600");
        EXPECT_TRUE(form.Edit515->isEnabled());
        EXPECT_EQ(LineRate(pty_.masterFd()), 921600u);
    };
    expectCustom921600();

    form.OnDeviceChange({DeviceEvent::Arrival, DeviceKind::Port});
    for (int tick = 0; tick < 3 * travik::discovery::kDeviceRefreshTicks; ++tick)
        form.Timer3Timer();
    expectCustom921600();

    form.ISPMotFromRblClick();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return board.done(); }, 30s));
    const auto received = board.received();
    EXPECT_TRUE(received.completed);
    EXPECT_TRUE(received.data == binaryOf("app.mot"));
    ExpectBlocksAt(received, 921600);
    EXPECT_TRUE(fixture_.boxes().empty()) << fixture_.boxes().front().toStdString();
}

// The CRC32 stands after the image in the send buffer but only the image goes out.
TEST_F(DownloadWindow, ADirectSendKeepsTheCrc32AfterTheImageAndSendsTheImageOnly) {
    TForm1& form = startWithCom20Open();
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd());
    const std::string imagePath = image("fw.srec", 600, 300);
    // 0x1000 bytes up to the second block, then its 300.
    shell("srec_cat fw.srec.bin -binary -crc32-b-e 0x112C -crop 0x112C 0x1130 -offset -0x112C -o "
          "crc.bin -binary");
    form.OpenDialog1.user = [&](const travik::FileDialog&) {
        return QString::fromStdString(imagePath);
    };
    form.OpenSendMotFile1Click();
    const std::string crc = fixture_.dataDir().read("crc.bin");
    const auto stored = form.transfer().sendBuffer().sendable(0x112C, 4);
    EXPECT_EQ(std::string(stored.begin(), stored.end()), crc);

    ASSERT_TRUE(WindowFixture::waitFor([&] { return board.done(); }, 30s));
    const auto received = board.received();
    EXPECT_TRUE(received.completed);
    EXPECT_TRUE(received.faults.empty()) << Faults(received);
    EXPECT_EQ(received.declaredSize, 0x112Cu);
    EXPECT_TRUE(received.data == binaryOf("fw.srec"));
}

TEST(FileSendBufferForImages, HoldsAFull16MiBImageAndItsCrc32) {
    std::vector<std::uint8_t> image(travik::transfer::FileSendBuffer::kCapacity);
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 13 + (i >> 9));
    travik::transfer::FileSendBuffer buffer;
    buffer.assign(image);
    EXPECT_EQ(buffer.storeCheck({travik::terminal::CrcKind::Ieee32, 0x12345678}), 4u);
    EXPECT_EQ(buffer.size(), image.size());
    const auto check = buffer.sendable(buffer.size(), 8);
    EXPECT_EQ(std::vector<std::uint8_t>(check.begin(), check.end()),
              (std::vector<std::uint8_t>{0x12, 0x34, 0x56, 0x78}));
    EXPECT_TRUE(std::equal(image.begin(), image.end(), buffer.data().begin()));
}

// The bootloader-tool mode as the toolbox starts it: the project's port opened by the end of
// the start-up countdown, the download, and the window closing with the outcome.
class ToolModeWindow : public DownloadWindow {
protected:
    TForm1& startToolMode(const std::string& baud = "115200") {
        fixture_.create().show();
        fixture_.destroy();
        SettingsFile(fixture_.dataDir()).setValue(7, "1");
        fixture_.dataDir().write("p.rbl", ProjectFileText("COM20", image("app.mot"), baud));
        WindowFixture::Options options;
        options.arguments = {QStringLiteral("x"), QString::fromStdString(path("p.rbl"))};
        return fixture_.create(std::move(options));
    }
};

TEST_F(ToolModeWindow, ACompletedDownloadAtTheProjectsRateClosesTheWindowWithStatus0) {
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd());
    TForm1& form = startToolMode("921600");
    form.show();
    ASSERT_TRUE(travik::test::flushPostedEvents(&form));
    EXPECT_EQ(form.ComboBox1->currentText(), "COM20");
    EXPECT_EQ(form.ComboBox2->currentText(), "Custom");
    EXPECT_EQ(form.Edit515->text(), "921600");
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.isVisible(); }, 30s));
    EXPECT_EQ(form.exitStatus(), 0);
    const auto received = board.received();
    EXPECT_TRUE(received.completed);
    EXPECT_TRUE(received.data == binaryOf("app.mot"));
    ExpectBlocksAt(received, 921600);
}

TEST_F(ToolModeWindow, ElevenNaksCloseTheWindowWithStatus1) {
    BootloaderSimulator::Behaviour refuse;
    refuse.naks = {{1, 11}};
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd(), refuse);
    TForm1& form = startToolMode();
    form.show();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.isVisible(); }, 30s));
    EXPECT_EQ(form.exitStatus(), 1);
    EXPECT_EQ(board.received().naksSent, 11);
    EXPECT_FALSE(board.received().completed);
    EXPECT_EQ(fixture_.boxes(),
              std::vector<QString>{
                  "The receiver asked for the same packet 11 times in a row: the send failed!"})
        << "the download's failure is told before the program ends";
    EXPECT_FALSE(form.transfer().transferClockRunning());
}

TEST_F(ToolModeWindow, ACancelByTheBoardClosesTheWindowWithStatus1) {
    BootloaderSimulator::Behaviour cancel;
    cancel.cancelAt = 2;
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd(), cancel);
    TForm1& form = startToolMode();
    form.show();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.isVisible(); }, 30s));
    EXPECT_EQ(form.exitStatus(), 1);
    EXPECT_TRUE(board.received().cancelledByUs);
    ASSERT_EQ(fixture_.boxes().size(), 1u);
    EXPECT_EQ(fixture_.boxes()[0], "The transfer was cancelled by the remote system");
}

TEST_F(ToolModeWindow, AnAbortOfASilentBoardClosesTheWindowWithStatus1) {
    BootloaderSimulator::Behaviour silent;
    silent.silentFrom = 0;
    BootloaderSimulator board(pty_.masterFd(), pty_.masterFd(), silent);
    TForm1& form = startToolMode();
    form.show();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return form.portSession().isOpen(); }, 10s));
    EXPECT_TRUE(form.isVisible());
    form.Abort1Click();
    ASSERT_TRUE(WindowFixture::waitFor([&] { return !form.isVisible(); }, 10s));
    EXPECT_EQ(form.exitStatus(), 1);
}

} // namespace
