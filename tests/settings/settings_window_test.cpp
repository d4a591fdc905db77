// The settings file through the main window: first start, round trip, two copies side by side
// and the gates that keep the file unwritten.
#include "app/form1.h"
#include "app/status_bar.h"
#include "platform/com_port.h"
#include "settings/settings_file.h"
#include "support/desktop_screen.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>
#include <array>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace travik::test {
namespace {

// The user picks an item of a list box: it is selected and the list's handler runs.
void choose(QComboBox* combo, const QString& text) {
    const int item = combo->findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

// The housekeeping ticks that finish the start: after them the settings may be written.
void finishStart(TForm1& form) {
    form.Timer3->stop();
    for (int tick = 0; tick < 10; ++tick)
        form.Timer3Timer();
}

std::vector<std::string> fileOfFirstStart(WindowFixture& fixture) {
    fixture.create().show();
    fixture.destroy();
    return SettingsFile(fixture.dataDir()).lines();
}

TEST(SettingsWindow, FirstStartInAnEmptyDirectoryWritesTheNewFile) {
    const struct {
        int language;
        std::string portComment;
    } cases[] = {{1033, ";Port"}, {2052, ";\xb6\xcb\xbf\xda\xba\xc5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = c.language;
        TForm1& form = fixture.create(std::move(options));
        const SettingsFile file(fixture.dataDir());
        ASSERT_FALSE(file.exists());
        form.show();

        ASSERT_TRUE(file.exists());
        const std::string bytes = file.bytes();
        const std::vector<std::string> lines = file.lines();
        ASSERT_EQ(lines.size(), 326u);
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        for (const std::string& line : lines)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        EXPECT_EQ(lines[0], "COM16          " + c.portComment);
        EXPECT_EQ(file.value(2), "COM3");
        // The lists are built after the file is made; the rate then chosen is saved.
        EXPECT_EQ(file.value(3), "115200");
        EXPECT_EQ(file.value(4), "None");
        EXPECT_EQ(file.value(17), "32");
        EXPECT_EQ(file.value(22), "150");
        EXPECT_EQ(lines[24], "0123456789");
        EXPECT_EQ(lines[25], "55 55 ");
        EXPECT_EQ(lines[325], "0              ;ASC,String300");
        EXPECT_EQ(form.state().ConfigReady, 1);
        EXPECT_EQ(form.Edit_Main->text(), "0123456789");
    }
}

TEST(SettingsWindow, ChangesComeBackInTheNextStart) {
    for (int language : {1033, 2052}) {
        SCOPED_TRACE(language);
        WindowFixture fixture;
        WindowFixture::Options options;
        options.uiLanguage = language;
        {
            TForm1& form = fixture.create(std::move(options));
            form.show();
            choose(form.ComboBox2, "57600");
            choose(form.ComComboBox1, "Even");
            choose(form.ComboBox3, "CRC32 IEEE-802.3");
            form.Edit_Main->setText(QString::fromUtf8("AT+名 =1"));
            form.move(40, 60);
            form.resize(1000, 700);
            fixture.destroy();
        }
        options = {};
        options.uiLanguage = language;
        TForm1& form = fixture.create(std::move(options));
        form.show();
        EXPECT_EQ(form.ComboBox2->currentText(), "57600");
        EXPECT_EQ(form.ComPort1().baudText(), "57600");
        EXPECT_EQ(form.ComComboBox1->currentText(), "Even");
        EXPECT_EQ(form.ComPort1().parityText(), "Even");
        EXPECT_EQ(form.ComboBox3->currentText(), "CRC32 IEEE-802.3");
        EXPECT_EQ(form.sendPipeline().crcChoice().code(), 4);
        EXPECT_EQ(form.geometry().size(), QSize(1000, 700));
        EXPECT_EQ(form.pos(), QPoint(40, 60));
        // windows-1252 has no Chinese: the character comes back as '?' there.
        EXPECT_EQ(form.Edit_Main->text(),
                  QString::fromUtf8(language == 2052 ? "AT+名 =1" : "AT+? =1"));
    }
}

// Each copy keeps its own port line and leaves the other's as that copy last stored it; the
// second copy opens to the right of the first and keeps the stored window lines.
TEST(SettingsWindow, TwoCopiesKeepTheirOwnPortLines) {
    WindowFixture fixture;
    for (int n : {5, 6, 7}) {
        const std::string path = (fixture.dataDir() / ("ttyV" + std::to_string(n))).string();
        fixture.dataDir().write("ttyV" + std::to_string(n), "");
        fixture.bindPort(n, path);
    }
    const SettingsFile file(fixture.dataDir());
    TForm1& first = fixture.create();
    first.show();
    first.move(100, 100);
    first.resize(900, 600);
    choose(first.ComboBox1, "COM5");
    EXPECT_EQ(file.value(1), "COM5");
    EXPECT_EQ(file.value(2), "COM3");

    WindowFixture::Options options;
    options.title = SecondInstanceTitle;
    options.instanceIndex = 1;
    std::unique_ptr<TForm1> second = fixture.createBeside(std::move(options));
    second->show();
    EXPECT_EQ(second->windowTitle(), "Travik : 2");
    EXPECT_EQ(second->portPanel().currentPortName(), "COM3");
    EXPECT_EQ(second->pos(), QPoint(1000, 100));
    EXPECT_EQ(second->geometry().size(), QSize(900, 600));

    finishStart(*second);
    choose(second->ComboBox1, "COM6");
    EXPECT_EQ(file.value(1), "COM5");
    EXPECT_EQ(file.value(2), "COM6");
    EXPECT_EQ(file.value(13), "100");
    EXPECT_EQ(file.value(16), "900");

    choose(first.ComboBox1, "COM7");
    EXPECT_EQ(file.value(1), "COM7");
    EXPECT_EQ(file.value(2), "COM6");
}

TEST(SettingsWindow, WithArgumentsNothingIsEverWritten) {
    WindowFixture fixture;
    WindowFixture::Options options;
    options.arguments = {"extra"};
    TForm1& form = fixture.create(std::move(options));
    form.show();
    finishStart(form);
    EXPECT_EQ(form.state().ConfigReady, 1);
    choose(form.ComboBox3, "CRC16-CCITT");
    choose(form.ComboBox2, "57600");
    form.resize(500, 400);
    EXPECT_FALSE(SettingsFile(fixture.dataDir()).exists());
}

// A move as the window system reports it, the window already at its new place.
void moveTo(TForm1& form, int left) {
    const QPoint from = form.pos();
    form.move(left, 10);
    QMoveEvent moved(QPoint(left, 10), from);
    QCoreApplication::sendEvent(&form, &moved);
}

TEST(SettingsWindow, TheFirstThreeMovesWriteNothing) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    form.state().ConfigReady = 1;
    // Moves a second apart: none is paced.
    auto now = std::chrono::steady_clock::time_point{};
    form.saveClock = [&now] { return now += std::chrono::seconds(1); };
    const SettingsFile file(fixture.dataDir());
    auto moveTo = [&form](int left) { travik::test::moveTo(form, left); };
    for (int left : {10, 20, 30}) {
        moveTo(left);
        EXPECT_FALSE(file.exists()) << left;
    }
    moveTo(40);
    EXPECT_TRUE(file.exists());
    std::filesystem::remove(fixture.dataDir() / SettingsFile::kName);
    moveTo(50);
    EXPECT_TRUE(file.exists()) << "every later move saves";
}

// Dragging writes at once, then at most once every 200 ms, and the place it ends at always:
// after the pause, or when the window closes first.
TEST(SettingsWindow, ADragWritesAtMostEvery200MsAndAlwaysWhereItEnds) {
    for (const bool closeAtOnce : {false, true}) {
        SCOPED_TRACE(closeAtOnce ? "closed right after the drag" : "left open");
        WindowFixture fixture;
        TForm1& form = fixture.create();
        form.state().ConfigReady = 1;
        form.state().MoveSaveCountdown = 2;
        auto now = std::chrono::steady_clock::time_point{};
        form.saveClock = [&now] { return now; };
        const SettingsFile file(fixture.dataDir());

        moveTo(form, 100);
        ASSERT_TRUE(file.exists()) << "the first step of a drag saves at once";
        EXPECT_EQ(file.value(13), "100");
        std::filesystem::remove(fixture.dataDir() / SettingsFile::kName);
        for (int left = 110; left <= 300; left += 10) {
            now += std::chrono::milliseconds(9);
            moveTo(form, left);
        }
        EXPECT_FALSE(file.exists()) << "20 steps in 180 ms: no write yet";
        if (closeAtOnce)
            form.close();
        else
            ASSERT_TRUE(WindowFixture::waitFor([&] { return file.exists(); }));
        ASSERT_TRUE(file.exists());
        EXPECT_EQ(file.value(13), "300");
    }
}

// Two copies started over one file they cannot use: the first save of either keeps it, and the
// other's first save finds the whole file the first wrote and keeps nothing more.
TEST(SettingsWindow, TwoCopiesKeepAFileThatCannotBeUsedOnce) {
    WindowFixture fixture;
    fixture.dataDir().write(SettingsFile::kName, "COM5           ;Port\r\n");
    TForm1& first = fixture.create();
    first.show();
    WindowFixture::Options second;
    second.title = SecondInstanceTitle;
    second.instanceIndex = 1;
    std::unique_ptr<TForm1> beside = fixture.createBeside(std::move(second));
    beside->show();
    finishStart(first);
    finishStart(*beside);

    choose(first.ComboBox3, "CRC16-CCITT");
    choose(beside->ComboBox3, "CRC16-YModem");
    EXPECT_EQ(fixture.dataDir().read("mConfig.ini.bak"), "COM5           ;Port\r\n");
    const SettingsFile file(fixture.dataDir());
    ASSERT_EQ(file.lines().size(), 326u);
    EXPECT_EQ(file.value(8), "3");
}

// A window stored where no screen is (a monitor since unplugged) opens where it can be seen;
// the stored values stay as read.
TEST(SettingsWindow, AStoredPlaceOffEveryScreenOpensOnTheScreen) {
    WindowFixture fixture;
    const SettingsFile file(fixture.dataDir());
    file.write(fileOfFirstStart(fixture));
    file.setValue(13, "-5000");
    file.setValue(14, "3000");
    file.setValue(15, "40");
    file.setValue(16, "1000");
    TForm1& form = fixture.create();
    form.show();
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(form.pos()));
    EXPECT_LE(form.height(), screen.height());
    EXPECT_EQ(form.width(), 1000);
    EXPECT_GE(form.height(), 100);
    EXPECT_EQ(form.settingsFile().savedGeometry().Left, -5000);
    EXPECT_EQ(form.settingsFile().savedGeometry().Top, 3000);
    EXPECT_EQ(form.settingsFile().savedGeometry().Height, 40);
}

// A file too short to be ours changes nothing: no value, no default, no rewrite; one line more
// and it is read.
TEST(SettingsWindow, AFileOf301LinesIsIgnoredAndLeftAsItIs) {
    for (const auto& [count, applied] : {std::pair{301u, false}, {302u, true}}) {
        SCOPED_TRACE(count);
        WindowFixture fixture;
        std::vector<std::string> lines = fileOfFirstStart(fixture);
        const SettingsFile file(fixture.dataDir());
        file.write(lines);
        file.setValue(3, "57600");
        file.setValue(17, "40");
        lines = file.lines();
        lines.resize(count);
        file.write(lines);
        const std::string before = file.bytes();

        TForm1& form = fixture.create();
        form.show();
        EXPECT_EQ(form.sendList().rowCount(), applied ? 40 : 0);
        EXPECT_EQ(form.ComPort1().baudText(), applied ? "57600" : "9600");
        EXPECT_EQ(file.bytes(), before);
    }
}

// A half-written or foreign settings file survives the start untouched, and the first save
// keeps it as mConfig.ini.bak, replacing an older one, before writing a whole new file.
// Files of another kind with enough lines are known by their content.
TEST(SettingsWindow, AFileThatCannotBeUsedIsKeptAsBakAtTheFirstSave) {
    std::string random(1024 * 1024, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : random) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    std::string zzz;
    for (int line = 0; line < 302; ++line)
        zzz += "zzz\r\n";
    struct Case {
        const char* what;
        std::function<std::string(WindowFixture&)> content;
    };
    const Case cases[] = {
        {"cut after 500 bytes",
         [](WindowFixture& fixture) {
             fileOfFirstStart(fixture);
             return SettingsFile(fixture.dataDir()).bytes().substr(0, 500);
         }},
        {"10 KB of random bytes", [&](WindowFixture&) { return random.substr(0, 10 * 1024); }},
        {"1 MB of random bytes", [&](WindowFixture&) { return random; }},
        {"302 lines of zzz", [&](WindowFixture&) { return zzz; }},
        {"a UTF-16 copy without a byte-order mark",
         [](WindowFixture& fixture) {
             fileOfFirstStart(fixture);
             std::string wide;
             for (const char c : SettingsFile(fixture.dataDir()).bytes())
                 wide += std::string{c, '\0'};
             return wide;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFixture fixture;
        const SettingsFile file(fixture.dataDir());
        const std::string unusable = c.content(fixture);
        fixture.dataDir().write(SettingsFile::kName, unusable);
        fixture.dataDir().write("mConfig.ini.bak", "an older backup");

        TForm1& form = fixture.create();
        form.show();
        EXPECT_EQ(file.bytes(), unusable) << "nothing is written at start";
        EXPECT_EQ(form.sendList().rowCount(), 0) << "nothing is applied or defaulted";

        finishStart(form);
        choose(form.ComboBox3, "CRC16-CCITT");
        EXPECT_EQ(fixture.dataDir().read("mConfig.ini.bak"), unusable);
        ASSERT_EQ(file.lines().size(), 326u);
        EXPECT_EQ(file.value(8), "2");

        choose(form.ComboBox3, "CRC32 IEEE-802.3");
        EXPECT_EQ(fixture.dataDir().read("mConfig.ini.bak"), unusable) << "kept once only";
        EXPECT_EQ(file.value(8), "4");
    }
}

// A file that cannot be used and cannot be moved aside is not written over, and the user is
// told the settings are not being saved.
TEST(SettingsWindow, AnUnusableFileThatCannotBeKeptIsNotWrittenOverAndSaysSo) {
    WindowFixture fixture;
    const SettingsFile file(fixture.dataDir());
    fixture.dataDir().write(SettingsFile::kName, "COM5           ;Port\r\n");
    // A directory with something in it cannot be removed nor replaced by the file.
    std::filesystem::create_directory(fixture.dataDir() / "mConfig.ini.bak");
    fixture.dataDir().write("mConfig.ini.bak/kept", "in the way");
    TForm1& form = fixture.create();
    form.show();
    finishStart(form);
    choose(form.ComboBox3, "CRC16-CCITT");
    EXPECT_EQ(file.bytes(), "COM5           ;Port\r\n");
    EXPECT_TRUE(form.StatusBar1->panelText(StatusPanelState).startsWith("Cannot write mConfig.ini"))
        << form.StatusBar1->panelText(StatusPanelState).toStdString();
}

// FIFOs in place of the settings and send-list files neither hold the window back nor are
// read; the first save moves the settings FIFO aside like any file that cannot be used.
TEST(SettingsWindow, FifosInPlaceOfTheDataFilesAreNotOpened) {
    WindowFixture fixture;
    const SettingsFile file(fixture.dataDir());
    for (const char* name : {"mConfig.ini", "ASC_DATA.TXT", "HEX_DATA.TXT", "String_Note.TXT"})
        ASSERT_EQ(::mkfifo((fixture.dataDir() / name).c_str(), 0600), 0) << name;
    TForm1& form = fixture.create();
    form.show();
    EXPECT_EQ(form.sendList().rowCount(), 0);
    // The list files are not replaced by the defaults the rows show meanwhile; the panel names
    // every file the start could not use, one after the other, until a later text replaces them.
    const QString panel = form.StatusBar1->panelText(StatusPanelState);
    EXPECT_TRUE(panel.startsWith("Cannot use the settings file")) << panel.toStdString();
    for (const char* name : {"ASC_DATA.TXT", "HEX_DATA.TXT"})
        EXPECT_TRUE(panel.contains(QStringLiteral("Cannot read the string file ") +
                                   QString::fromStdString((fixture.dataDir() / name).string())))
            << name << ": " << panel.toStdString();
    form.StatusBar1->setPanelText(StatusPanelState, QStringLiteral("later"));
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelState), QStringLiteral("later"));
    for (const char* name : {"ASC_DATA.TXT", "HEX_DATA.TXT", "String_Note.TXT"})
        EXPECT_TRUE(std::filesystem::is_fifo(fixture.dataDir() / name)) << name;
    finishStart(form);
    choose(form.ComboBox3, "CRC16-CCITT");
    EXPECT_TRUE(std::filesystem::is_fifo(fixture.dataDir() / "mConfig.ini.bak"));
    ASSERT_EQ(file.lines().size(), 326u);
    EXPECT_EQ(file.value(8), "2");
}

struct FileState {
    std::filesystem::file_type type;
    off_t size;
    timespec modified;
};

FileState fileStateOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return {std::filesystem::status(path).type(), info.st_size, info.st_mtim};
}

void expectSameFile(const FileState& before, const FileState& after) {
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.modified.tv_sec, before.modified.tv_sec);
    EXPECT_EQ(after.modified.tv_nsec, before.modified.tv_nsec);
}

// A settings file that cannot be used is named on the state panel with the reason, in the
// interface language, and left as it is: a sparse gigabyte is refused by its size without being
// read, a FIFO without being opened.
TEST(SettingsWindow, AFileThatCannotBeUsedIsNamedWithTheReasonAndLeftAsItIs) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* en;
        const char* zh;
    } cases[] = {
        {"a sparse gigabyte",
         [](const std::filesystem::path& file) {
             std::ofstream{file};
             ASSERT_EQ(::truncate(file.c_str(), 1LL << 30), 0);
         },
         "the file is too large: 1073741824 bytes", "文件太大: 1073741824 字节"},
        {"a FIFO",
         [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "is not a regular file", "不是普通文件"},
        {"301 lines",
         [](const std::filesystem::path& file) {
             std::string lines;
             for (int n = 0; n < 301; ++n)
                 lines += "0              ;ASC\r\n";
             std::ofstream(file, std::ios::binary) << lines;
         },
         "not a settings file: it has 301 lines", "不是设置文件: 只有 301 行"},
    };
    for (const auto& c : cases)
        for (const int language : {1033, 2052}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(language));
            WindowFixture fixture;
            const std::filesystem::path file = fixture.dataDir() / SettingsFile::kName;
            c.make(file);
            const FileState before = fileStateOf(file);
            WindowFixture::Options options;
            options.uiLanguage = language;
            TForm1& form = fixture.create(std::move(options));
            form.show();

            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(form.sendList().rowCount(), 0) << "nothing is applied or defaulted";
            const QString panel = form.StatusBar1->panelText(StatusPanelState);
            const QString named =
                (language == 2052 ? QStringLiteral("无法使用设置文件 ")
                                  : QStringLiteral("Cannot use the settings file ")) +
                QString::fromStdString(file.string()) + QStringLiteral(": ");
            EXPECT_TRUE(panel.startsWith(named)) << panel.toStdString();
            EXPECT_TRUE(panel.contains(QString::fromUtf8(language == 2052 ? c.zh : c.en)))
                << panel.toStdString();
            expectSameFile(before, fileStateOf(file));
        }
}

// A settings file replaced while the program runs by one it cannot use is kept aside at the
// next save, moved without being read or copied, and not written over.
TEST(SettingsWindow, AFileThatBecameUnusableIsKeptAsBakAtTheNextSave) {
    WindowFixture fixture;
    const SettingsFile file(fixture.dataDir());
    TForm1& form = fixture.create();
    form.show();
    finishStart(form);
    ASSERT_EQ(file.lines().size(), 326u);
    const std::filesystem::path path = fixture.dataDir() / SettingsFile::kName;
    ASSERT_EQ(::truncate(path.c_str(), 1LL << 30), 0);
    const FileState huge = fileStateOf(path);

    choose(form.ComboBox3, "CRC16-CCITT");
    expectSameFile(huge, fileStateOf(fixture.dataDir() / "mConfig.ini.bak"));
    ASSERT_EQ(file.lines().size(), 326u);
    EXPECT_EQ(file.value(8), "2");
}

// A save cut short between writing and renaming leaves its temporary file beside the data file;
// the next start removes those whose writer is gone, and nothing else.
TEST(SettingsWindow, TheStartRemovesTheTemporaryFilesOfSavesCutShort) {
    WindowFixture fixture;
    pid_t gone = 0;
    ASSERT_EQ(::posix_spawn(&gone, "/bin/true", nullptr, nullptr,
                            std::array<char*, 2>{const_cast<char*>("true"), nullptr}.data(),
                            environ),
              0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string writer = std::to_string(gone);
    const std::vector<std::string> leftovers = {".mConfig.ini.tmp-" + writer + "-0",
                                                ".ASC_DATA.TXT.tmp-" + writer + "-12"};
    const std::vector<std::string> others = {".notes.txt.tmp-" + writer + "-0",
                                             ".mConfig.ini.tmp-" + writer + "-x"};
    for (const auto& name : leftovers)
        fixture.dataDir().write(name, "half a save");
    for (const auto& name : others)
        fixture.dataDir().write(name, "the user's");
    fixture.create().show();
    for (const auto& name : leftovers)
        EXPECT_FALSE(std::filesystem::exists(fixture.dataDir() / name)) << name;
    for (const auto& name : others)
        EXPECT_EQ(fixture.dataDir().read(name), "the user's") << name;
}

} // namespace
} // namespace travik::test
