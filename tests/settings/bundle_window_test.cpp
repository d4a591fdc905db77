// Configuration bundles through the main window's two buttons: save, load and the rebuild.
#include "app/form1.h"
#include "app/status_bar.h"
#include "platform/com_port.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/send_list.h"
#include "terminal/x_check_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace travik::test {
namespace {

// Timer3 is stopped and its handler called ten times by hand. Start-up then finishes without
// waiting on real timer ticks.
void finishStart(TForm1& form) {
    form.Timer3->stop();
    for (int tick = 0; tick < 10; ++tick)
        form.Timer3Timer();
}

// Builds "stem1\r\n" through "stemN\r\n", the CRLF form the data files use.
std::string numberedLines(const std::string& stem, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += stem + std::to_string(n) + "\r\n";
    return text;
}

// The three send-list files as a user may have them; the notes in GBK.
void writeListFiles(const TempDir& dir) {
    dir.write("ASC_DATA.TXT", numberedLines("Edit", 300));
    dir.write("HEX_DATA.TXT", numberedLines("0", 300));
    dir.write("String_Note.TXT", numberedLines("String \xd6\xd0 Note", 32));
}

struct BundleWindow : ::testing::Test {
    // Every window is started with the same UI language and shown. Both file dialogs are then
    // wired to the test.
    TForm1& start(WindowFixture::Options options = {}) {
        options.uiLanguage = 2052;
        TForm1& form = fixture.create(std::move(options));
        form.show();
        finishStart(form);
        // Records what the dialog offered as "initialDir|fileName". An empty chosen stands for a
        // cancelled dialog.
        form.SaveDialog2.user = [this](const FileDialog& dialog) -> std::optional<QString> {
            offered = dialog.initialDir() + "|" + dialog.fileName();
            if (chosen.isEmpty())
                return std::nullopt;
            return chosen;
        };
        form.OpenDialog2.user = [this](const FileDialog& dialog) -> std::optional<QString> {
            offered = dialog.initialDir() + "|" + dialog.fileName();
            if (chosen.isEmpty())
                return std::nullopt;
            return chosen;
        };
        return form;
    }
    // Paths live in the fixture's data directory, where the window keeps its files.
    QString pathOf(const std::string& name) const {
        return QString::fromStdString((fixture.dataDir() / name).string());
    }
    std::string read(const std::string& name) const { return fixture.dataDir().read(name); }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(fixture.dataDir() / name);
    }

    // The fixture owns the window, so it must outlive every TForm1 reference that start() hands
    // out.
    WindowFixture fixture;
    // chosen is the dialog answer the test gives, and offered is what the window proposed.
    QString chosen;
    QString offered;
};

TEST_F(BundleWindow, SavedFilesComeBackByteForByteAndTheWindowFollows) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    form.Edit_Strings_Timer->setText("0");
    // Index 3 of ComboBox3 is the CRC choice whose code is 4, checked at the end.
    form.ComboBox3->setCurrentIndex(3);
    form.ComboBox3Change();
    const std::string settings = read("mConfig.ini");
    // The settings file has 326 lines. A full bundle is those plus 300 + 300 + 32 list lines.
    ASSERT_EQ(SettingsFile(fixture.dataDir()).lines().size(), 326u);

    chosen = pathOf("Bench.CFG");
    form.ButtonM108Click();
    // The save dialog opens in the data directory with User1.CFG offered.
    EXPECT_EQ(offered.toStdString(), form.state().DataDirectory.toStdString() + "|User1.CFG");
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelCrc), "Save CFG: Bench.CFG");
    const std::string bundle = read("Bench.CFG");
    // A bundle is the four files joined in this order, byte for byte.
    EXPECT_EQ(bundle,
              settings + read("ASC_DATA.TXT") + read("HEX_DATA.TXT") + read("String_Note.TXT"));

    // Every setting and data file is changed after the save so the load has to restore them all.
    form.Edit_Strings_Timer->setText("250");
    form.ComboBox3->setCurrentIndex(0);
    form.ComboBox3Change();
    form.Timer4->setInterval(250);
    fixture.dataDir().write("ASC_DATA.TXT", "changed\r\n");
    fixture.dataDir().write("HEX_DATA.TXT", "");
    fixture.dataDir().write("String_Note.TXT", "x\r\n");

    form.ButtonM109Click();
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelCrc), "CFG: Bench.CFG");
    EXPECT_EQ(read("mConfig.ini"), settings);
    EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Edit", 300));
    EXPECT_EQ(read("HEX_DATA.TXT"), numberedLines("0", 300));
    EXPECT_EQ(read("String_Note.TXT"), numberedLines("String \xd6\xd0 Note", 32));
    EXPECT_EQ(form.Edit_Strings_Timer->text(), "0");
    // The loaded text "0" comes back in the edit, but the timer runs at 100 ms.
    EXPECT_EQ(form.Timer4->interval(), 100) << "an interval of 0 or less runs at 100 ms";
    EXPECT_EQ(form.ComboBox3->currentIndex(), 3);
    EXPECT_EQ(form.sendPipeline().crcChoice().code(), 4);
    // A clean round trip raises no message box.
    EXPECT_TRUE(fixture.boxes().empty());
}

// A whole set-up saved, then changed everywhere, comes back with the load: settings, rows,
// their types, texts and notes.
TEST_F(BundleWindow, ALoadBringsBackTheSetUpAndTheList) {
    TForm1& form = start();
    SendList& list = form.sendList();
    ASSERT_NE(list.rowEdit(2), nullptr);
    // Row 1's type is set to 1 with hex-looking text, so the load must bring back both the type
    // and the text.
    list.rowTypeBox(1)->SetRowValue(1);
    list.rowEdit(1)->setText("01 02 ");
    list.rowEdit(0)->setText("AT+NAME");
    form.CheckBox_Strings_002->setChecked(true);
    form.Edit_Strings_Timer->setText("75");
    form.CheckBoxM002->setChecked(true);
    form.Edit_Main->setText("A0 A1 ");
    chosen = pathOf("Set.CFG");
    form.ButtonM108Click();
    // The notes file as saved, compared after the load.
    const std::string notes = read("String_Note.TXT");

    list.rowTypeBox(1)->SetRowValue(0);
    list.rowEdit(0)->setText("other");
    form.CheckBox_Strings_002->setChecked(false);
    // A negative timer text before the load shows the loaded "75" replacing it.
    form.Edit_Strings_Timer->setText("-5");
    form.CheckBoxM002->setChecked(false);
    form.Edit_Main->setText("text");
    // SettingsFile is opened before the load; its value is read after.
    SettingsFile settings(fixture.dataDir());
    form.ButtonM109Click();

    EXPECT_EQ(list.rowEdit(0)->text(), "AT+NAME");
    EXPECT_EQ(list.rowEdit(1)->text(), "01 02 ");
    EXPECT_EQ(list.rowTypeBox(1)->GetRowValue(), 1);
    EXPECT_EQ(form.sendList().rowTypes()[1], 1);
    EXPECT_TRUE(form.CheckBox_Strings_002->isChecked());
    EXPECT_EQ(form.Edit_Strings_Timer->text(), "75");
    EXPECT_EQ(form.Timer4->interval(), 75);
    EXPECT_TRUE(form.CheckBoxM002->isChecked());
    EXPECT_EQ(form.Edit_Main->text(), "A0 A1 ");
    EXPECT_EQ(read("String_Note.TXT"), notes);
    // Setting 22 carries the loaded timer text.
    EXPECT_EQ(settings.value(22), "75");
}

// The row count a bundle carries makes the rows after the load.
TEST_F(BundleWindow, TheLoadedRowCountMakesTheRows) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    SettingsFile settings(fixture.dataDir());
    // Setting 17 carries the row count: 5 goes into the bundle, and 32 is on disk before the load.
    settings.setValue(17, "5");
    chosen = pathOf("Five.CFG");
    form.ButtonM108Click();
    settings.setValue(17, "32");
    form.ButtonM109Click();
    EXPECT_EQ(form.sendList().rowCount(), 5);
    EXPECT_NE(form.sendList().rowEdit(4), nullptr);
    // Five rows exist after the load. Row 4 takes the fifth ASC line, "Edit5", and row 5 does not
    // exist.
    EXPECT_EQ(form.sendList().rowEdit(5), nullptr);
    EXPECT_EQ(form.sendList().rowEdit(4)->text(), "Edit5");
}

TEST_F(BundleWindow, AShortTableOrAMissingFileKeepsTheBlocksInPlace) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    fixture.dataDir().write("ASC_DATA.TXT", numberedLines("Edit", 299));
    std::filesystem::remove(fixture.dataDir() / "HEX_DATA.TXT");
    chosen = pathOf("Short.CFG");
    form.ButtonM108Click();
    // Saving with HEX_DATA.TXT missing raises one box naming it, yet the save still goes through.
    EXPECT_EQ(fixture.boxes(), std::vector<QString>{QString::fromUtf8("找不到HEX_DATA.TXT文件！")});

    form.ButtonM109Click();
    // The 299-line table was padded to 300 lines, the last one empty.
    EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Edit", 299) + "\r\n");
    std::string blankTable;
    for (int i = 0; i < 300; ++i)
        blankTable += "\r\n";
    // The missing table was stored as 300 empty lines.
    EXPECT_EQ(read("HEX_DATA.TXT"), blankTable);
    EXPECT_EQ(read("String_Note.TXT"), numberedLines("String \xd6\xd0 Note", 32));
}

TEST_F(BundleWindow, ABundleTooShortLoadsNothingAndAPartialOneOnlyItsWholeBlocks) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    const std::string settings = read("mConfig.ini");
    // 0 and 325 lines are both shorter than the 326-line settings block. Nothing loads, and the
    // box ends with the line count.
    for (int lines : {0, 325}) {
        SCOPED_TRACE(lines);
        fixture.dataDir().write("Short.CFG", numberedLines("x", lines));
        chosen = pathOf("Short.CFG");
        form.ButtonM109Click();
        ASSERT_FALSE(fixture.boxes().empty());
        EXPECT_TRUE(fixture.boxes().back().endsWith(QString::number(lines)));
        EXPECT_EQ(read("mConfig.ini"), settings);
        EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Edit", 300));
    }

    const std::vector<std::string> lines = SettingsFile(fixture.dataDir()).lines();
    std::string bundle;
    for (const std::string& line : lines)
        bundle += line + "\r\n";
    // The settings block is followed by 374 lines. The first 300 fill ASC_DATA.TXT, and the 74
    // left are too few for HEX_DATA.TXT.
    bundle += numberedLines("Loaded", 374);
    fixture.dataDir().write("Part.CFG", bundle);
    chosen = pathOf("Part.CFG");
    form.ButtonM109Click();
    EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Loaded", 300));
    EXPECT_EQ(read("HEX_DATA.TXT"), numberedLines("0", 300)) << "an incomplete block is left";
    EXPECT_EQ(read("String_Note.TXT"), numberedLines("String \xd6\xd0 Note", 32));
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelCrc), "CFG: Part.CFG");
    // The status line lists the kept files and the loaded ones.
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelInfo),
              QString::fromUtf8("保留: HEX_DATA.TXT, String_Note.TXT; 已载入: "
                                "mConfig.ini, ASC_DATA.TXT"));
}

// A text file, a bundle whose blocks have moved, a FIFO or a file larger than a bundle holds is
// refused with a box, at once, and every data file stays as it was.
TEST_F(BundleWindow, AFileThatIsNoBundleIsRefusedAndChangesNothing) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    chosen = pathOf("Good.CFG");
    form.ButtonM108Click();
    const std::string good = read("Good.CFG");
    const std::string settings = read("mConfig.ini");
    fixture.dataDir().write("Text.CFG", numberedLines("a line of text ", 1000));
    // 1 MiB of filler pushes a good bundle's blocks out of place.
    fixture.dataDir().write("Shifted.CFG", std::string(1 << 20, 'x') + "\r\n" + good);
    ASSERT_EQ(::mkfifo((fixture.dataDir() / "Pipe.CFG").c_str(), 0600), 0);
    // Larger than a bundle holds: refused by its size, unread.
    fixture.dataDir().write("Huge.CFG", good);
    // The file is truncated up to 1 << 30 = 1073741824 bytes, the size the box must quote.
    ASSERT_EQ(::truncate((fixture.dataDir() / "Huge.CFG").c_str(), 1LL << 30), 0);
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"Text.CFG", "不是配置文件"},
        {"Shifted.CFG", "不是配置文件"},
        {"Pipe.CFG", "不是普通文件"},
        {"Huge.CFG", "不是配置文件: 文件太大: 1073741824 字节"},
    };
    // Each case must add exactly one box and leave the settings, ASC and notes files untouched.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t boxes = fixture.boxes().size();
        chosen = pathOf(c.name);
        form.ButtonM109Click();
        ASSERT_EQ(fixture.boxes().size(), boxes + 1);
        EXPECT_TRUE(fixture.boxes().back().contains(QString::fromUtf8(c.says)))
            << fixture.boxes().back().toStdString();
        EXPECT_EQ(read("mConfig.ini"), settings);
        EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Edit", 300));
        EXPECT_EQ(read("String_Note.TXT"), numberedLines("String \xd6\xd0 Note", 32));
    }
}

TEST_F(BundleWindow, ABundleWithAByteOrderMarkIsReadByIt) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    // Built in UTF-8 with a single note line, then stored as UTF-16LE with a byte order mark.
    std::string text = read("mConfig.ini") + numberedLines("Edit", 300) + numberedLines("0", 300) +
                       "\xe4\xb8\xad Note\r\n";
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray encoded = utf16(QString::fromStdString(text));
    fixture.dataDir().write("Wide.CFG", encoded.toStdString());
    chosen = pathOf("Wide.CFG");
    form.ButtonM109Click();
    // The lone note line becomes the whole notes file, in the bytes the list files use rather than
    // UTF-8.
    EXPECT_EQ(read("String_Note.TXT"), "\xd6\xd0 Note\r\n");
    EXPECT_EQ(read("HEX_DATA.TXT"), numberedLines("0", 300));
}

TEST_F(BundleWindow, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
    TForm1& form = start();
    writeListFiles(fixture.dataDir());
    chosen = pathOf("Good.CFG");
    form.ButtonM108Click();
    // A local change to ASC_DATA.TXT, with HEX_DATA.TXT made read-only.
    fixture.dataDir().write("ASC_DATA.TXT", "mine\r\n");
    ASSERT_EQ(chmod((fixture.dataDir() / "HEX_DATA.TXT").c_str(), 0444), 0);
    form.ButtonM109Click();
    ASSERT_EQ(fixture.boxes().size(), 1u);
    EXPECT_TRUE(fixture.boxes()[0].contains("HEX_DATA.TXT"));
    // The load fails on HEX_DATA.TXT, yet ASC_DATA.TXT keeps "mine": no file is written unless
    // every one can be.
    EXPECT_EQ(read("ASC_DATA.TXT"), "mine\r\n");
    EXPECT_NE(form.StatusBar1->panelText(StatusPanelCrc), "CFG: Good.CFG");

    // Saving into a directory that does not exist raises a second box naming the path.
    chosen = pathOf("missing/Good.CFG");
    form.ButtonM108Click();
    ASSERT_EQ(fixture.boxes().size(), 2u);
    EXPECT_TRUE(fixture.boxes()[1].contains("missing/Good.CFG"));
}

TEST_F(BundleWindow, ACancelledDialogOrAMissingBundleDoesNothing) {
    TForm1& form = start();
    // An empty chosen makes both dialogs report a cancel, and both clicks then do nothing.
    chosen.clear();
    form.ButtonM108Click();
    form.ButtonM109Click();
    chosen = pathOf("Gone.CFG");
    form.ButtonM109Click();
    // A chosen bundle that does not exist is reported in the status bar, not in a box.
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelInfo),
              QString::fromUtf8("用户配置文件不存在! "));
    EXPECT_TRUE(fixture.boxes().empty());
}

TEST_F(BundleWindow, WithArgumentsNothingIsSavedOrLoadedAndTheWindowSaysSo) {
    WindowFixture::Options options;
    // An extra command-line argument puts the window in command-line mode.
    options.arguments = {"extra"};
    TForm1& form = start(std::move(options));
    writeListFiles(fixture.dataDir());
    chosen = pathOf("Cli.CFG");
    form.ButtonM108Click();
    EXPECT_FALSE(exists("Cli.CFG"));
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelCrc),
              QString::fromUtf8("命令行模式: 配置未保存"));

    fixture.dataDir().write("Cli.CFG", numberedLines("Loaded", 1000));
    form.ButtonM109Click();
    EXPECT_EQ(read("ASC_DATA.TXT"), numberedLines("Edit", 300));
    // In this mode the window never wrote its settings file, and the load writes no data file
    // either.
    EXPECT_FALSE(exists("mConfig.ini"));
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelCrc),
              QString::fromUtf8("命令行模式: 配置未载入"));
}

} // namespace
} // namespace travik::test
