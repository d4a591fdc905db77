// The firmware download's menu steps and the bootloader-tool mode in the main window, over a
// recording serial port; the images are made by srec_cat.
#include "app/message_box.h"
#include "app/status_bar.h"
#include "core/firmware/bootloader_texts.h"
#include "core/terminal/terminal_texts.h"
#include "firmware/bootloader_download.h"
#include "platform/com_port.h"
#include "support/project_file_text.h"
#include "support/qt_wait.h"
#include "support/recording_serial_port.h"
#include "support/settings_file.h"
#include "support/view_bytes.h"
#include "support/window_fixture.h"
#include "terminal/receive_view.h"
#include "transfer/file_transfer.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using travik::TForm1;
using travik::test::JoinLines;
using travik::test::ProjectFileLines;
using travik::test::ProjectFileText;
using travik::test::RecordingSerialPort;
using travik::test::WindowFixture;
namespace texts = travik::firmware::texts;

// A message box as the window asked for it, recorded instead of shown: its text, the buttons
// offered and the point it was placed at.
struct Box {
    QString text;
    QMessageBox::StandardButtons buttons;
    QPoint at;
};

// Runs a command through the system shell and fails the test unless it exits with 0. ASSERT
// returns only from this function, so the caller carries on after a failure.
void RunShell(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class FirmwareWindow : public testing::Test {
protected:
    // The window as a user finds it, with a CH340 adapter as COM3; with arguments, as the
    // toolbox starts it.
    TForm1& start(QStringList arguments = {}, int uiLanguage = 1033) {
        // Any argument list means the bootloader-tool mode; an empty one is the normal start.
        const bool toolMode = !arguments.isEmpty();
        auto port = std::make_unique<RecordingSerialPort>();
        // port_ keeps a raw pointer to the port so tests can read its recorded calls after the
        // port has moved into the options.
        port_ = port.get();
        // This is set before create so that even an open made during start-up fails.
        if (openFailure_)
            port_->failCalls(RecordingSerialPort::Op::Open, openFailure_);
        WindowFixture::Options options;
        options.devices = {WindowFixture::ch340("ttyUSB0")};
        options.serialPort = std::move(port);
        options.arguments = std::move(arguments);
        options.uiLanguage = uiLanguage;
        TForm1& form = fixture_.create(std::move(options));
        // Replaces the real box. It records the box, counts how many boxes are open at once and
        // runs Timer3Timer ticksWhileBoxOpen_ times, standing for time that passes while the user
        // reads. It then answers with answer_.
        form.messageBox = [this, &form](const QString& text, QMessageBox::StandardButtons buttons,
                                        QPoint at) {
            boxes_.push_back({text, buttons, at});
            mostBoxesOpen_ = std::max(mostBoxesOpen_, ++boxesOpen_);
            // The window's timers run on while the user reads the box.
            for (int tick = 0; tick < ticksWhileBoxOpen_; ++tick)
                form.Timer3Timer();
            --boxesOpen_;
            return answer_;
        };
        // Records the filter the dialog was given and returns chosen_; an empty optional stands
        // for the user cancelling.
        form.OpenDialog1.user = [this](const travik::FileDialog& dialog) -> std::optional<QString> {
            dialogFilter_ = dialog.filter();
            return chosen_;
        };
        form.show();
        // The tool mode starts its work from posted events. Flushing them here means its boxes and
        // port calls have happened before start returns.
        if (toolMode)
            travik::test::flushPostedEvents(&form);
        return form;
    }

    std::string path(const std::string& name) const { return (fixture_.dataDir() / name).string(); }

    // An S37 image of `size` bytes at `address`, closed by a start address record.
    std::string image(const std::string& name, std::uint32_t address, std::size_t size = 3000) {
        char command[512];
        std::snprintf(command, sizeof command,
                      "cd '%s' && head -c %zu /dev/urandom > %s.bin && srec_cat %s.bin -binary "
                      "-offset 0x%X -o %s -address-length=4 -execution-start-address=0x%X",
                      fixture_.dataDir().path().c_str(), size, name.c_str(), name.c_str(), address,
                      name.c_str(), address);
        RunShell(command);
        return path(name);
    }

    // Writes the project text into the data directory and returns the file's full path for
    // chosen_.
    std::string project(const std::string& name, const std::string& text) {
        fixture_.dataDir().write(name, text);
        return path(name);
    }

    WindowFixture fixture_;
    RecordingSerialPort* port_ = nullptr;
    std::vector<Box> boxes_;
    QMessageBox::StandardButton answer_ = QMessageBox::Ok;
    std::optional<QString> chosen_;
    QString dialogFilter_;
    std::optional<travik::SerialError> openFailure_; // every open of the port fails so
    int ticksWhileBoxOpen_ = 0;                      // housekeeping ticks while a box is open
    // boxesOpen_ counts the boxes inside messageBox right now. mostBoxesOpen_ keeps the highest
    // count, so a test can tell whether a box was ever shown on top of another.
    int boxesOpen_ = 0;
    int mostBoxesOpen_ = 0;
};

// Turns the view's lines into Latin-1 text, so each byte becomes one character and comparison with
// std::string is exact.
QString ViewText(const travik::ReceiveView& view) {
    return QString::fromLatin1(travik::test::viewBytes(view.lines()));
}

TEST_F(FirmwareWindow, FirstStepTakesTheImagePathThePortAndTheRate) {
    TForm1& form = start();
    // The CH340 adapter chosen in the list offers rates up to 2000000.
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("COM3")));
    form.ComboBox1Change();
    const std::string imagePath = path("app.mot");
    // Each line end, CRLF, LF or CR alone, must give the same result.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        boxes_.clear();
        chosen_ = QString::fromStdString(
            project("p.rbl", JoinLines(ProjectFileLines("COM3, 921600", imagePath + ",1"), end)));
        form.OpenRblFile1ForAnalysisClick();
        EXPECT_EQ(dialogFilter_, QString::fromUtf8(texts::kRblFilter));
        EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
        EXPECT_EQ(form.bootloader().imagePath().toStdString(), imagePath);
        EXPECT_EQ(form.portPanel().currentPortName(), "COM3");
        // 921600 is ordinal 20 in the CH340's list.
        EXPECT_EQ(form.ComPort1().baudOrdinal(), 20);
        EXPECT_EQ(form.ComboBox2->currentText(), "921600");
        // Both views show the path and the rate, each ending in CRLF, whatever line ends the
        // project file used.
        EXPECT_EQ(ViewText(*form.RichEdit1).toStdString(), imagePath + "\r\n921600\r\n");
        EXPECT_EQ(ViewText(*form.RichEdit2), ViewText(*form.RichEdit1));
    }
    // Reading the project chooses the port and the rate but does not open the port.
    EXPECT_FALSE(form.portSession().isOpen());
}

// The rate goes by the list of the project's port: a pseudo-terminal's ends at 115200, so its
// 921600 is the custom rate even while the list box still shows the CH340's list.
TEST_F(FirmwareWindow, FirstStepTakesARateItsPortsListLacksAsTheCustomRate) {
    // An empty file stands as the device bound to COM20.
    fixture_.dataDir().write("ttyV0", "");
    fixture_.bindPort(20, path("ttyV0"));
    TForm1& form = start();
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("COM3")));
    form.ComboBox1Change();
    chosen_ = QString::fromStdString(
        project("p.rbl", ProjectFileText("COM20", path("app.mot"), "921600")));
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
    EXPECT_EQ(form.portPanel().currentPortName(), "COM20");
    EXPECT_EQ(form.portPanel().currentBaudText(), "Custom");
    EXPECT_EQ(form.ComboBox2->currentText(), "Custom");
    EXPECT_EQ(form.Edit515->text(), "921600");
    // Ordinal 0 together with customBaudRate 921600 is how a rate outside the list is given to the
    // port.
    EXPECT_EQ(form.ComPort1().baudOrdinal(), 0);
    EXPECT_EQ(form.ComPort1().customBaudRate(), 921600);
}

// A good project is read first, then a short one with an unusable rate. One box names both
// problems. The port still changes to COM4, while the rate and the image path stay from the good
// project.
TEST_F(FirmwareWindow, FirstStepNamesWhatAProjectLacksAndKeepsTheRest) {
    TForm1& form = start();
    chosen_ = QString::fromStdString(project("good.rbl", ProjectFileText("COM3", path("a.mot"))));
    form.OpenRblFile1ForAnalysisClick();
    const int rate = form.ComPort1().baudOrdinal();

    chosen_ = QString::fromStdString(
        project("short.rbl", JoinLines(ProjectFileLines("COM4, 115200, x", "b.mot,", 46), "\n")));
    form.OpenRblFile1ForAnalysisClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text.toStdString(),
              "The project file has only 46 lines: the image path belongs on line 47.\r\n"
              "The project's baud rate \"115200, x\" is no rate of the list; the current rate " +
                  form.ComboBox2->currentText().toStdString() + " is kept.");
    // Boxes from the first step are placed at boxAtQuarter.
    EXPECT_EQ(boxes_[0].at, form.boxAtQuarter());
    EXPECT_EQ(form.bootloader().imagePath().toStdString(), path("a.mot"));
    EXPECT_EQ(form.portPanel().currentPortName(), "COM4");
    EXPECT_EQ(form.ComPort1().baudOrdinal(), rate);
}

// A project's rate that the open port refuses is named with the rate the port keeps; the list
// and the custom-rate edit keep showing what the port has.
TEST_F(FirmwareWindow, FirstStepKeepsTheRateInForceWhenTheOpenPortRefusesTheProjects) {
    // The port is opened so that the project's rate goes to the line, where ApplyLineSettings is
    // then made to fail.
    TForm1& form = start();
    form.ComboBox1->setCurrentIndex(form.ComboBox1->findText(QStringLiteral("COM3")));
    form.ComboBox1Change();
    form.ButtonM200Click();
    ASSERT_TRUE(form.portSession().isOpen());
    const QString rate = form.ComboBox2->currentText();
    const QString customRate = form.Edit515->text();
    port_->failCalls(RecordingSerialPort::Op::ApplyLineSettings,
                     travik::SerialError{EINVAL, QStringLiteral("not here")});
    // A CH340's list ends at 2000000: 3000000 would be the custom rate.
    chosen_ = QString::fromStdString(
        project("p.rbl", ProjectFileText("COM3", path("app.mot"), "3000000")));
    form.OpenRblFile1ForAnalysisClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "The serial line refused the project's baud rate 3000000: not here; "
                              "the port keeps " +
                                  rate);
    // The list, the custom-rate edit and the port all keep the rate they had before the project
    // was read.
    EXPECT_EQ(form.ComboBox2->currentText(), rate);
    EXPECT_EQ(form.Edit515->text(), customRate);
    EXPECT_EQ(form.ComPort1().baudText(), rate);
}

// A missing project shows kFileMissing in the info panel instead of a box. Cancelling the dialog
// changes nothing, and with no image path the second step shows nothing either.
TEST_F(FirmwareWindow, AProjectFileThatIsNotThereOrNotChosenChangesNothing) {
    TForm1& form = start();
    chosen_ = QString::fromStdString(path("absent.rbl"));
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelInfo),
              QString::fromUtf8(texts::kFileMissing));
    chosen_.reset();
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(form.bootloader().imagePath().isEmpty());
    form.ISPMotFromRblClick();
    EXPECT_TRUE(boxes_.empty());
}

// A FIFO chosen as the project is refused at once, without waiting for a writer.
TEST_F(FirmwareWindow, AProjectThatIsAFifoIsRefusedAtOnce) {
    TForm1& form = start();
    // Opening a FIFO to read would block until a writer came, so the mere return of this call
    // shows the file type is checked before any read.
    ASSERT_EQ(::mkfifo(path("pipe.rbl").c_str(), 0600), 0);
    chosen_ = QString::fromStdString(path("pipe.rbl"));
    form.OpenRblFile1ForAnalysisClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.contains("is not a regular file")) << boxes_[0].text.toStdString();
    EXPECT_TRUE(form.bootloader().imagePath().isEmpty());
}

// A project file is read only up to its image line: a gigabyte after it is never read, and a
// gigabyte without a line end is refused at its first line, with the reason.
TEST_F(FirmwareWindow, AProjectIsReadOnlyUpToItsImageLine) {
    TForm1& form = start();
    const std::string imagePath = path("app.mot");
    const std::string tail =
        project("tail.rbl", JoinLines(ProjectFileLines("COM3, 115200", imagePath + ",1"), "\r\n"));
    // truncate grows the file to 1 GiB with zero bytes after the valid lines. The first step still
    // succeeds quickly, having stopped at the image line.
    ASSERT_EQ(::truncate(tail.c_str(), 1LL << 30), 0);
    chosen_ = QString::fromStdString(tail);
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_TRUE(boxes_.empty()) << boxes_.front().text.toStdString();
    EXPECT_EQ(form.bootloader().imagePath().toStdString(), imagePath);

    const std::string blank = project("blank.rbl", "");
    ASSERT_EQ(::truncate(blank.c_str(), 1LL << 30), 0);
    chosen_ = QString::fromStdString(blank);
    form.OpenRblFile1ForAnalysisClick();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_TRUE(boxes_[0].text.startsWith(QStringLiteral("The project file cannot be read:")))
        << boxes_[0].text.toStdString();
    EXPECT_TRUE(boxes_[0].text.contains(QStringLiteral("line 1"))) << boxes_[0].text.toStdString();
}

// The example project names a Windows folder: the dialog opens in the working folder, and
// after a project was chosen, in that project's folder.
TEST_F(FirmwareWindow, FirstStepsDialogOpensBesideTheProjectChosenLast) {
    // The dialog's start path is the example project's name joined to a folder. At first that is
    // the working folder; later it is the folder of the project chosen last, even when the next
    // dialog is cancelled.
    TForm1& form = start();
    QString startPath;
    form.OpenDialog1.user = [&](const travik::FileDialog& dialog) -> std::optional<QString> {
        startPath = dialog.startPath();
        return chosen_;
    };
    const QString example = QString::fromUtf8(texts::kExampleProject);
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_EQ(startPath, QDir::current().filePath(example));

    std::filesystem::create_directories(fixture_.dataDir() / "projects");
    chosen_ = QString::fromStdString(
        project("projects/p.rbl", ProjectFileText("COM3", path("projects/app.mot"))));
    form.OpenRblFile1ForAnalysisClick();
    chosen_.reset();
    form.OpenRblFile1ForAnalysisClick();
    EXPECT_EQ(startPath, QDir(QString::fromStdString(path("projects"))).filePath(example));
}

// An image that does not start at the application address is refused with the offset
// warning at its own place; one that does not load shows why.
TEST_F(FirmwareWindow, SecondStepRefusesWhatTheBootloaderCannotTake) {
    TForm1& form = start();
    // Both addresses differ from 0x20000, the address that the last part of this test loads
    // successfully.
    for (std::uint32_t address : {0x20400u, 0u}) {
        boxes_.clear();
        chosen_ = QString::fromStdString(
            project("p.rbl", ProjectFileText("COM3", image("app.mot", address))));
        form.OpenRblFile1ForAnalysisClick();
        form.ISPMotFromRblClick();
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, QString::fromUtf8(texts::kWrongApplicationOffset));
        EXPECT_EQ(boxes_[0].buttons, QMessageBox::Ok);
        // The offset warning is placed 380 by 150 pixels from the window's top left, not at the
        // quarter point used by the first step.
        EXPECT_EQ(boxes_[0].at, form.frameGeometry().topLeft() + QPoint(380, 150));
    }

    boxes_.clear();
    image("app.mot", 0x20000);
    // A valid image at 0x20000 gets an extra S1 record that the loader rejects for its checksum.
    // The image path is unchanged, so the first step need not be repeated.
    fixture_.dataDir().write("app.mot", fixture_.dataDir().read("app.mot") + "S1030000FB\n");
    form.ISPMotFromRblClick();
    ASSERT_EQ(boxes_.size(), 1u);
    const std::string text = boxes_[0].text.toStdString();
    EXPECT_TRUE(text.starts_with("The image file could not be loaded; nothing was sent:\r\n" +
                                 path("app.mot")))
        << text;
    EXPECT_NE(text.find("checksum"), std::string::npos) << text;
}

// An image that neither a start address nor a record count closes may have been cut short.
// The loader's reasons are in the interface's language.
TEST_F(FirmwareWindow, AnImageWithWarningsIsSentOnlyWhenTheUserSaysSo) {
    // Each case pairs a language code with the question expected in it; %s is filled with the
    // image path.
    const struct {
        int language;
        const char* question;
    } cases[] = {
        {1033, "The image file loaded with warnings:\r\n%s\r\n\r\nfile may be truncated: no "
               "termination record\r\n\r\nSend it all the same?"},
        {2052,
         "映像文件读取时有警告：\r\n%s\r\n\r\n文件可能不完整：没有结束记录\r\n\r\n仍然发送？"},
    };
    for (const auto& c : cases) {
        boxes_.clear();
        TForm1& form = start({}, c.language);
        const std::string imagePath = image("app.mot", 0x20000);
        std::string text = fixture_.dataDir().read("app.mot");
        // Erasing from the last "S5" removes the record count and the start record after it,
        // leaving no termination record.
        text.erase(text.rfind("S5"));
        fixture_.dataDir().write("app.mot", text);
        chosen_ = QString::fromStdString(project("p.rbl", ProjectFileText("COM3", imagePath)));
        form.OpenRblFile1ForAnalysisClick();
        // With No as the answer, no YModem send may start.
        answer_ = QMessageBox::No;
        form.ISPMotFromRblClick();
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].buttons, QMessageBox::Yes | QMessageBox::No);
        char question[512];
        std::snprintf(question, sizeof question, c.question, imagePath.c_str());
        EXPECT_EQ(boxes_[0].text.toStdString(), question);
        EXPECT_FALSE(form.transfer().yModemSending());
    }
}

TEST_F(FirmwareWindow, DirectSendShowsTheImagesCrc32) {
    TForm1& form = start();
    const std::string imagePath = image("fw.srec", 0x20000, 1000);
    chosen_ = QString::fromStdString(imagePath);
    // Choosing the image through the direct send shows its CRC32 in the status bar at once.
    form.OpenSendMotFile1Click();
    char command[512];
    // srec_cat shifts the image to start at 0, writes the CRC32 of its 1000 bytes after them and
    // keeps only those four bytes. The panel must show them as hex in the same order.
    std::snprintf(command, sizeof command,
                  "cd '%s' && srec_cat fw.srec -offset -0x20000 -crc32-b-e 1000 -crop 1000 1004 "
                  "-offset -1000 -o crc.bin -binary",
                  fixture_.dataDir().path().c_str());
    RunShell(command);
    const std::string crc = fixture_.dataDir().read("crc.bin");
    char expected[32];
    std::snprintf(expected, sizeof expected, "CRC32 IEEE-802.3: %02X%02X%02X%02X",
                  static_cast<unsigned char>(crc[0]), static_cast<unsigned char>(crc[1]),
                  static_cast<unsigned char>(crc[2]), static_cast<unsigned char>(crc[3]));
    EXPECT_EQ(form.StatusBar1->panelText(travik::StatusPanelCrc).toStdString(), expected);
    EXPECT_EQ(dialogFilter_, QString::fromUtf8(texts::kImageFilter));
    EXPECT_EQ(form.bootloader().imagePath().toStdString(), imagePath);
    EXPECT_TRUE(boxes_.empty());

    // An image that this send item cannot load gets a box naming the file and leaves the earlier
    // image path in place.
    fixture_.dataDir().write("bad.hex", ":0100000001FF\n");
    chosen_ = QString::fromStdString(path("bad.hex"));
    form.SendbinFileAfterAnalysisFilemots191Click();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_NE(boxes_[0].text.indexOf(QStringLiteral("bad.hex")), -1);
    EXPECT_EQ(form.bootloader().imagePath().toStdString(), imagePath);
}

// The image at 0x20400 fails the offset check, so the tool mode never downloads. The port is still
// taken from the project and shown in the list.
TEST_F(FirmwareWindow, ToolModeTakesTheProjectsPortAndEndsWith1WithoutADownload) {
    const std::string good = project("p.rbl", ProjectFileText("COM3", image("app.mot", 0x20400)));
    TForm1& form = start({QStringLiteral("x"), QString::fromStdString(good)});
    EXPECT_EQ(form.ComboBox1->currentText(), "COM3");
    EXPECT_EQ(form.portPanel().currentPortName(), "COM3");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, QString::fromUtf8(texts::kWrongApplicationOffset));
    // Once the box is closed, the program ends with status 1.
    EXPECT_TRUE(form.bootloader().toolModeEnded());
    EXPECT_TRUE(travik::test::waitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(form.exitStatus(), 1);
}

TEST_F(FirmwareWindow, ToolModeWithAFaultyProjectSaysWhatIsMissing) {
    const std::string shortProject =
        project("short.rbl", JoinLines(ProjectFileLines("COM3, 115200", "", 40), "\r\n"));
    TForm1& form = start({QStringLiteral("x"), QString::fromStdString(shortProject)});
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text.toStdString(),
              "The project file has only 40 lines: the image path belongs on line 47.");
    EXPECT_TRUE(form.bootloader().toolModeEnded());
    EXPECT_EQ(form.exitStatus(), 1);

    // A second window from the same fixture; boxes_ was not cleared, so its box is at index 1. A
    // third argument does not change the outcome.
    TForm1& missing =
        start({QStringLiteral("x"), QString::fromStdString(path("none.rbl")), QStringLiteral("y")});
    EXPECT_TRUE(missing.bootloader().toolModeEnded());
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_TRUE(boxes_[1].text.startsWith(QStringLiteral("The project file cannot be read:")));
    EXPECT_EQ(missing.exitStatus(), 1);
}

// The start-up countdown runs out while the user reads a box of the bootloader-tool mode: a
// failure to open the port never covers that box. After a project error the port is not tried
// at all; after an image's warnings, agreed to, it is tried once the question is closed.
TEST_F(FirmwareWindow, ToolModeShowsOneBoxAtATimeAndOpensThePortOnlyForADownload) {
    start();
    travik::test::SettingsFile(fixture_.dataDir()).setValue(7, "1");
    const std::string cutImage = image("cut.mot", 0x20000);
    std::string text = fixture_.dataDir().read("cut.mot");
    text.erase(text.rfind("S5"));
    fixture_.dataDir().write("cut.mot", text);
    const QString openFailed = QString::fromUtf8(travik::terminal::texts::kOpenPortFailed);
    const struct {
        const char* name;
        std::string project;
        QMessageBox::StandardButton answer;
        std::vector<QString> boxStarts;
        std::size_t opens;
    } cases[] = {
        {"project error",
         project("short.rbl", JoinLines(ProjectFileLines("COM3, 115200", "", 40), "\r\n")),
         QMessageBox::Ok,
         {QStringLiteral("The project file has only 40 lines")},
         0},
        {"image error",
         project("offset.rbl", ProjectFileText("COM3", image("offset.mot", 0x20400))),
         QMessageBox::Ok,
         {QString::fromUtf8(texts::kWrongApplicationOffset)},
         0},
        {"warnings agreed to",
         project("cut.rbl", ProjectFileText("COM3", cutImage)),
         QMessageBox::Yes,
         {QStringLiteral("The image file loaded with warnings"), openFailed},
         1},
    };
    // Every open fails with EBUSY, so a failed open would show its own box.
    openFailure_ = travik::SerialError{EBUSY, QStringLiteral("busy")};
    // Each box lets 12 Timer3Timer ticks pass, standing for the countdown that goes on while the
    // user reads.
    ticksWhileBoxOpen_ = 12;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.clear();
        mostBoxesOpen_ = 0;
        answer_ = c.answer;
        start({QStringLiteral("x"), QString::fromStdString(c.project)});
        // In every case, no box is ever shown while another is open.
        EXPECT_EQ(mostBoxesOpen_, 1);
        ASSERT_EQ(boxes_.size(), c.boxStarts.size());
        for (std::size_t i = 0; i < boxes_.size(); ++i)
            EXPECT_TRUE(boxes_[i].text.startsWith(c.boxStarts[i])) << boxes_[i].text.toStdString();
        // Counts the Open calls by projecting each recorded call onto its op. A failed open is
        // still a call and is counted.
        const auto opens = std::ranges::count(port_->calls(), RecordingSerialPort::Op::Open,
                                              &RecordingSerialPort::Call::op);
        EXPECT_EQ(std::size_t(opens), c.opens);
    }
}

// Gives the length of the longest line, splitting at LF and leaving out a trailing CR, so CRLF and
// LF texts measure alike. Empty text gives 0.
qsizetype LongestLine(const QString& text) {
    qsizetype longest = 0;
    for (QStringView line : QStringView(text).tokenize(u'\n'))
        longest = std::max(longest, line.endsWith(u'\r') ? line.size() - 1 : line.size());
    return longest;
}

// An image line of 20 MiB in a project: the box that says the image cannot be loaded shows the
// path's start and end around an ellipsis instead of laying out megabytes.
TEST_F(FirmwareWindow, AHugeImagePathShowsElidedInItsBox) {
    TForm1& form = start();
    // Twenty MiB of x between a slash and ".mot". The project keeps the path whole, but no such
    // file exists, so loading fails.
    const std::string huge = "/" + std::string(20 << 20, 'x') + ".mot";
    chosen_ = QString::fromStdString(project("p.rbl", ProjectFileText("COM3", huge)));
    form.OpenRblFile1ForAnalysisClick();
    ASSERT_EQ(form.bootloader().imagePath().size(), qsizetype(huge.size()));

    QString recorded;
    QString shown;
    // Wraps the real box. It keeps the text as asked for, then posts a zero-delay call that runs
    // inside the modal box's event loop. That call reads the text of each visible QMessageBox and
    // closes it with Ok.
    form.messageBox = [&](const QString& text, QMessageBox::StandardButtons buttons, QPoint at) {
        recorded = text;
        QTimer::singleShot(0, &form, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    shown = box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        return travik::showMessageBox(&form, text, buttons, at);
    };
    form.ISPMotFromRblClick();
    ASSERT_TRUE(recorded.startsWith(QStringLiteral("The image file could not be loaded")));
    // The text handed to the box still holds the whole path; only what the box shows is cut.
    ASSERT_GT(LongestLine(recorded), 20 << 20);
    // The short first line is shown unchanged.
    EXPECT_EQ(shown.section(QStringLiteral("\r\n"), 0, 0),
              recorded.section(QStringLiteral("\r\n"), 0, 0));
    // The path's line is cut to exactly kShownLineLimit characters, the ellipsis included.
    EXPECT_EQ(LongestLine(shown), travik::kShownLineLimit);
    const QString path = shown.section(QStringLiteral("\r\n"), 1, 1);
    EXPECT_TRUE(path.startsWith(QStringLiteral("/xxx"))) << path.left(20).toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("xxx.mot"))) << path.right(20).toStdString();
    EXPECT_TRUE(path.contains(QChar(0x2026)));
}

TEST(ElideLongLines, CutsOnlyLongLinesAndKeepsTheirEndsAndLineBreaks) {
    using travik::elideLongLines;
    using travik::kShownLineLimit;
    const QString shortText = QStringLiteral("a\r\nb\n\nc");
    // Short lines pass through unchanged, with their CRLF, LF and empty lines.
    EXPECT_EQ(elideLongLines(shortText), shortText);
    // A line of exactly the limit is not cut.
    const QString exact(kShownLineLimit, u'y');
    EXPECT_EQ(elideLongLines(exact + QStringLiteral("\r\n") + exact),
              exact + QStringLiteral("\r\n") + exact);

    // The markers at both ends show that the cut keeps the start and the end and drops the middle.
    const QString longLine = QStringLiteral("<") + QString(1000, u'z') + QStringLiteral(">");
    const QString cut =
        elideLongLines(QStringLiteral("head\r\n") + longLine + QStringLiteral("\r\ntail"));
    const QStringList lines = cut.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "head");
    EXPECT_EQ(lines[2], "tail");
    EXPECT_EQ(lines[1].size(), kShownLineLimit);
    EXPECT_TRUE(lines[1].startsWith(u'<') && lines[1].endsWith(u'>'));
    EXPECT_EQ(lines[1].count(QChar(0x2026)), 1);

    // A character outside the BMP at the cut is kept whole or left out, never halved.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QString pairs;
    // Builds at least twice the limit from surrogate pairs. The leading "a" in the second text
    // shifts every pair by one position, so the two texts put the pair boundaries at opposite
    // parities relative to the cut.
    while (pairs.size() < 2 * kShownLineLimit)
        pairs += emoji;
    for (const QString& text : {pairs, QStringLiteral("a") + pairs}) {
        const QString elided = elideLongLines(text);
        EXPECT_LE(elided.size(), kShownLineLimit);
        // isValidUtf16 is false for any unpaired surrogate half.
        EXPECT_TRUE(elided.isValidUtf16());
    }
}

// A normal start, without arguments, reports exit status 0.
TEST_F(FirmwareWindow, WithoutToolModeTheExitStatusIs0) {
    EXPECT_EQ(start().exitStatus(), 0);
}

} // namespace
