// The send list in the main window: rows, their files, notes and the cyclic send, over a serial
// port that records what it is given.
#include "app/status_bar.h"
#include "core/terminal/send_list_files.h"
#include "send_list_window.h"
#include "support/qt_wait.h"
#include "support/recording_serial_port.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/note_dialog.h"
#include "terminal_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utility>

namespace {

using travik::SendList;
using travik::TForm1;
using travik::test::FileWrites;
using travik::test::RecordingSerialPort;
using travik::test::Row;
using travik::test::setRows;
using travik::test::SettingsFile;
using travik::test::WindowFixture;
using Op = RecordingSerialPort::Op;

// Builds the exact bytes a list file should hold from its lines, so the data files can be compared
// byte for byte. The first lines of the default tables show each line ending in CR LF.
std::string fileOf(const std::vector<std::string>& lines) {
    return travik::terminal::StoredFileText(lines);
}

// Each test starts the main window over a recording serial port. The fixture's data directory
// outlives `restart`, so files and `mConfig.ini` written by one window are what the next window
// reads.
class SendListWindow : public testing::Test {
protected:
    // The window as the user starts it in the data directory, with COM3 (a CH340) offered.
    TForm1& start(int uiLanguage = 1033, QStringList arguments = {}) {
        // `port_` keeps a non-owning pointer so the test can still read and script the port after
        // `options` hands the port to the window. Each start makes a new port, so `port_` always
        // points at the current window's port.
        auto port = std::make_unique<RecordingSerialPort>();
        port_ = port.get();
        WindowFixture::Options options;
        options.uiLanguage = uiLanguage;
        options.arguments = std::move(arguments);
        options.devices = {WindowFixture::ch340("ttyUSB0")};
        options.serialPort = std::move(port);
        TForm1& form = fixture_.create(std::move(options));
        form.show();
        return form;
    }

    // Destroys the window before creating the next one, so the second start sees only what the
    // first one left on disk. The UI language is chosen again on each start.
    TForm1& restart(int uiLanguage = 1033) {
        fixture_.destroy();
        return start(uiLanguage);
    }

    // `ButtonM200` opens the chosen port here and closes it when clicked again. The calls made
    // while opening are cleared, so `written()` afterwards holds only the sends being checked.
    void openPort(TForm1& form) {
        travik::test::choose(form.ComboBox1, QStringLiteral("COM3"));
        form.ButtonM200->click();
        ASSERT_TRUE(form.portSession().isOpen());
        port_->clearCalls();
    }

    // Ticks of the list timer, as many as asked, without waiting for it.
    void tick(TForm1& form, int times = 1) {
        // Calls the timer slot directly, so a send happens exactly once per tick whatever
        // `Timer4`'s interval is, and nothing depends on real time.
        for (int i = 0; i < times; ++i)
            form.Timer4Timer();
    }

    // Status bar panels are addressed by the `travik::StatusPanel*` indices, for example bytes
    // sent, strings sent, CRC, info and state.
    QString panel(TForm1& form, int index) { return form.StatusBar1->panelText(index); }
    // Reads the raw bytes of a data file, with no decoding, so byte-order marks and code-page
    // bytes can be checked exactly.
    std::string file(std::string_view name) const {
        return fixture_.dataDir().read(std::string(name));
    }
    // Only checks whether the file exists. This is used to prove that a start with arguments never
    // creates the table files.
    bool hasFile(std::string_view name) const {
        return std::filesystem::exists(fixture_.dataDir() / std::string(name));
    }

    WindowFixture fixture_;
    RecordingSerialPort* port_ = nullptr;
};

// Turns the expected hex strings into byte frames. For example "410d0a" becomes the three bytes
// 'A', CR, LF.
QList<QByteArray> frames(std::initializer_list<const char*> hex) {
    QList<QByteArray> out;
    for (const char* h : hex)
        out << QByteArray::fromHex(h);
    return out;
}

// Copies the recorded writes in order, one entry per write call, so a frame split over two writes
// would not match `frames()`.
QList<QByteArray> written(const RecordingSerialPort& port) {
    return QList<QByteArray>(port.writes().begin(), port.writes().end());
}

} // namespace

// On a first start the three tables are created from their defaults. The notes are sized to the 32
// rows shown by default.
TEST_F(SendListWindow, AFirstStartWritesTheThreeDefaultFilesAndBuildsTheRowsFromThem) {
    TForm1& form = start();
    EXPECT_EQ(file("ASC_DATA.TXT"), fileOf(travik::terminal::DefaultAscTable()));
    EXPECT_EQ(file("HEX_DATA.TXT"), fileOf(travik::terminal::DefaultHexTable()));
    EXPECT_EQ(file("String_Note.TXT"), fileOf(travik::terminal::DefaultNotes(32)));
    EXPECT_EQ(file("ASC_DATA.TXT").substr(0, 14), "Edit1\r\nEdit2\r\n");
    EXPECT_EQ(file("HEX_DATA.TXT").substr(0, 10), "00 \r\n01 \r\n");

    SendList& list = form.sendList();
    // Only the first 32 rows get widgets, yet the text and HEX tables hold 300 entries each, so
    // rows beyond the shown count still have stored texts.
    for (int row = 0; row < 300; ++row)
        EXPECT_EQ(list.rowEdit(row) != nullptr, row < 32) << row;
    EXPECT_EQ(list.rowEdit(31)->text(), "Edit32");
    EXPECT_EQ(list.rowEdit(31)->objectName(), "CustomEdit32");
    EXPECT_EQ(list.rowEdit(31)->toolTip(), "String32 Note");
    EXPECT_EQ(list.rowSendButton(0)->text(), "[ 1 ] String1 Note");
    EXPECT_EQ(list.rowTypeBox(0)->GetRowValue(), 0);
    EXPECT_EQ(list.textRows.size(), 300);
    EXPECT_EQ(list.hexRows.size(), 300);
}

// `setRows` makes row 0 text "A", row 1 HEX "01 02" and row 2 "not sent". With
// `CheckBox_Strings_002` checked, each frame is followed by CR LF.
TEST_F(SendListWindow, TheCycleSendsTextAndHexRowsInTurnAndLeavesNotSentRowsToTheirButton) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"A", 0}, {"01 02", 1}, {"03", 2}});
    form.CheckBox_Strings_002->setChecked(true);
    form.ButtonM107->click();
    EXPECT_TRUE(form.Timer4->isActive());
    EXPECT_EQ(form.ButtonM107->text(), "Stop Send");
    tick(form, 5);
    // The cycle skips the not-sent row and wraps from row 1 back to row 0, giving A, 01 02, A, 01
    // 02, A.
    EXPECT_EQ(written(*port_), frames({"410d0a", "01020d0a", "410d0a", "01020d0a", "410d0a"}));
    // 17 bytes is 3+4+3+4+3: "A\r\n" is 3 bytes and the two HEX bytes plus CR LF are 4.
    EXPECT_EQ(panel(form, travik::StatusPanelSent), "17 bytes transmitted!");
    EXPECT_EQ(panel(form, travik::StatusPanelCount), "5 strings transmitted!");
    // The last send length is that of the fifth frame, "A\r\n", which is 3 bytes.
    EXPECT_EQ(form.sendPipeline().lastSendLength(), 3);

    port_->clearCalls();
    // The own button of a not-sent row still sends it, as HEX, with the same CR LF ending.
    form.sendList().rowSendButton(2)->click();
    EXPECT_EQ(written(*port_), frames({"030d0a"}));
}

// With `CheckBoxM301` on, each frame gets a CRC. `CheckBox_Strings_002` is left clear here, so no
// CR LF follows.
TEST_F(SendListWindow, ListFramesCarryEverySixteenBitCrcLowByteFirst) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"01 02", 1}});
    form.CheckBoxM301->setChecked(true);
    form.ComboBox3->setCurrentIndex(2); // CRC16-YModem
    // `setCurrentIndex` alone does not emit `activated`, which Qt emits only for user choices, so
    // the signal is raised by hand to take the new CRC kind.
    emit form.ComboBox3->activated(2);
    form.ButtonM107->click();
    tick(form);
    // The same row is sent once by the cycle and once by its button, so the two frames carry the
    // same CRC in opposite byte orders.
    form.sendList().rowSendButton(0)->click();
    // The single send of the same row puts this kind high byte first.
    EXPECT_EQ(written(*port_), frames({"01027313", "01021373"}));
    // The panel shows the CRC as a 16-bit value, high byte first, matching the button's send.
    EXPECT_EQ(panel(form, travik::StatusPanelCrc), "CRC16-YModem: 1373");
}

// With a cycle limit of 2 and three one-letter text rows without CR LF, each tick sends one byte.
TEST_F(SendListWindow, ACycleLimitOfTwoSendsSixStringsCountingEachCycle) {
    TForm1& form = start(travik::kChineseLanguage);
    openPort(form);
    form.sendList().setCycleLimit(2);
    setRows(form, {{"a", 0}, {"b", 0}, {"c", 0}});
    form.ButtonM107->click();
    EXPECT_EQ(form.ButtonM107->text(), "停止发送");
    std::vector<QString> cyclePanel;
    // The loop is capped at 8 ticks and stops as soon as the timer stops, so the count of panel
    // snapshots tells on which tick the cycle ended.
    for (int i = 0; i < 8 && form.Timer4->isActive(); ++i) {
        tick(form);
        cyclePanel.push_back(panel(form, travik::StatusPanelInfo));
    }
    EXPECT_EQ(written(*port_), frames({"61", "62", "63", "61", "62", "63"}));
    // The round number appears on the tick that sends the last row of a round: the third and the
    // sixth.
    EXPECT_EQ(cyclePanel[2], "循环发送：第 1 轮");
    EXPECT_EQ(cyclePanel[5], "循环发送：第 2 轮");
    // Exactly six ticks ran, so the timer stopped on the tick that finished the second round, not
    // one tick later.
    EXPECT_EQ(cyclePanel.size(), 6u);
    // Reaching the limit returns the button to its start caption, as a stop by hand does.
    EXPECT_EQ(form.ButtonM107->text(), "启动发送");
    EXPECT_EQ(panel(form, travik::StatusPanelCount), "已发送：6 个字符串！");
    EXPECT_EQ(panel(form, travik::StatusPanelSent), "已发送：6 字节！");

    // A new start counts from the first string again.
    port_->clearCalls();
    // Starting again resets both the row position and the round count.
    form.ButtonM107->click();
    tick(form, 3);
    EXPECT_EQ(written(*port_), frames({"61", "62", "63"}));
    EXPECT_EQ(panel(form, travik::StatusPanelInfo), "循环发送：第 1 轮");
    EXPECT_TRUE(form.Timer4->isActive());
}

// `CheckBox_Strings_001` is the pause box. Clearing it stops `Timer4`, but the send stays started.
TEST_F(SendListWindow, PauseKeepsThePlaceAndAStopStartsOverFromTheFirstString) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"a", 0}, {"b", 0}, {"c", 0}});
    form.ButtonM107->click();
    tick(form, 2);
    form.CheckBox_Strings_001->setChecked(false);
    EXPECT_FALSE(form.Timer4->isActive());
    EXPECT_EQ(form.ButtonM107->text(), "Stop Send") << "a paused send is still started";
    form.CheckBox_Strings_001->setChecked(true);
    EXPECT_TRUE(form.Timer4->isActive());
    tick(form);
    // After two ticks, a pause and a resume, the third tick sends "c", so the position survived
    // the pause.
    EXPECT_EQ(written(*port_), frames({"61", "62", "63"}));

    port_->clearCalls();
    // This tick wraps to "a". Then a stop followed by a start sends "a" again, so a stop discards
    // the position.
    tick(form);
    form.ButtonM107->click(); // stop
    EXPECT_FALSE(form.Timer4->isActive());
    EXPECT_EQ(form.ButtonM107->text(), "Cycle Send");
    form.ButtonM107->click(); // start
    tick(form);
    EXPECT_EQ(written(*port_), frames({"61", "61"}));
}

// Row 0 has empty text and row 1 is not sent, so nothing can be sent. The first start attempt only
// shows a box, read from the fixture's record.
TEST_F(SendListWindow, StartingWithNothingToSendOrThePauseBoxClearSaysSo) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"", 0}, {"05", 2}});
    form.ButtonM107->click();
    EXPECT_EQ(fixture_.boxes(), std::vector<QString>{"没有字符串可以发送!"});
    EXPECT_FALSE(form.Timer4->isActive());

    std::vector<QString> asked;
    QMessageBox::StandardButton answer = QMessageBox::No;
    // Replacing `messageBox` records every question. The pause question is answered with `answer`
    // and every other box with Ok.
    form.messageBox = [&](const QString& text, QMessageBox::StandardButtons, QPoint) {
        asked.push_back(text);
        return text.startsWith("Pause") ? answer : QMessageBox::Ok;
    };
    form.CheckBox_Strings_001->setChecked(false);
    form.ButtonM107->click();
    // With the pause box clear, a start first asks about it. "No" leaves the box clear and does
    // not start.
    EXPECT_EQ(asked, std::vector<QString>{"Pause unselect，select it ？"});
    EXPECT_FALSE(form.CheckBox_Strings_001->isChecked());

    // "Yes" lets the start go on to the row check, which still finds nothing to send and says so.
    answer = QMessageBox::Yes;
    form.ButtonM107->click();
    EXPECT_EQ(asked.back(), " None a String Selected !");
    EXPECT_FALSE(form.Timer4->isActive());

    // Once a row has text, the same Yes checks the pause box again and the cycle runs.
    form.sendList().rowEdit(0)->setText("x");
    form.ButtonM107->click();
    EXPECT_TRUE(form.CheckBox_Strings_001->isChecked());
    EXPECT_TRUE(form.Timer4->isActive());
}

// `CheckBoxM001` turns on the timed main string, which the failure must turn off too.
TEST_F(SendListWindow, AFailedWriteClosesThePortAndStopsTheCycle) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"a", 0}, {"b", 0}});
    form.CheckBoxM001->setChecked(true); // the timed main string stops with it
    form.ButtonM107->click();
    // Every later write fails with EIO. A single tick is then enough to show the closing, stopping
    // and clearing that follow.
    port_->failCalls(Op::Write, travik::SerialError{EIO, QStringLiteral("gone")});
    tick(form);
    travik::test::expectPortShownAs(form, false);
    EXPECT_EQ(panel(form, travik::StatusPanelState), "Port been closed forced !");
    EXPECT_FALSE(form.Timer4->isActive());
    EXPECT_EQ(form.ButtonM107->text(), "Cycle Send");
    EXPECT_FALSE(form.CheckBoxM001->isChecked());
    // A failed write is not counted as a sent string.
    EXPECT_EQ(form.sendPipeline().stringsSent(), 0);
}

// Closing the port by hand does not stop the cycle. Each tick only reports the closed port and
// writes nothing.
TEST_F(SendListWindow, WithThePortClosedATickSaysSoAndTheSendGoesOnUntilThePortIsLost) {
    TForm1& form = start();
    openPort(form);
    setRows(form, {{"a", 0}});
    form.ButtonM107->click();
    form.ButtonM200->click(); // the user closes the port
    tick(form, 2);
    EXPECT_EQ(panel(form, travik::StatusPanelInfo), "COM is Close！");
    EXPECT_TRUE(form.Timer4->isActive());
    EXPECT_TRUE(port_->writes().empty());

    form.ButtonM200->click();
    ASSERT_TRUE(form.portSession().isOpen());
    // Losing the port while it is open stops the cycle and resets the button, unlike the close by
    // hand above.
    port_->injectPortLost(travik::SerialError{ENXIO, QStringLiteral("unplugged")});
    EXPECT_FALSE(form.Timer4->isActive());
    EXPECT_EQ(form.ButtonM107->text(), "Cycle Send");
}

// The interval is taken from the edit as soon as its text changes. Text with a leading blank falls
// back to 100 just like non-numbers, zero and negatives.
TEST_F(SendListWindow, TheIntervalIs100MsForAnyTextThatIsNoPositiveNumber) {
    TForm1& form = start();
    for (auto [text, ms] : {std::pair{"0", 100},
                            {"-5", 100},
                            {"abc", 100},
                            {"", 100},
                            {"150", 150},
                            {"7", 7},
                            {" 20", 100}}) {
        form.Edit_Strings_Timer->setText(QString::fromLatin1(text));
        EXPECT_EQ(form.Timer4->interval(), ms) << text;
    }
    form.Edit_Strings_Timer->setText("0");
    // The 0 is stored as typed, and the next start turns it into 100 again when it reads it.
    EXPECT_EQ(restart().Timer4->interval(), 100) << "the stored 0 at the next start";
}

// Each row keeps one entry in the text table and one in the HEX table. Its type chooses which one
// the edit shows and which one edits change.
TEST_F(SendListWindow, ARowSwitchedBetweenTextAndHexShowsItsOtherTextAndBothSurviveARestart) {
    TForm1& form = start();
    SendList& list = form.sendList();
    list.rowEdit(0)->setText("hello");
    list.rowTypeBox(0)->SetRowValue(1);
    // Switching to HEX shows the row's HEX entry, "00 " by default for row 0, and keeps "hello" in
    // the text table.
    EXPECT_EQ(list.rowEdit(0)->text(), "00 ");
    list.rowEdit(0)->setText("AA BB");
    list.rowTypeBox(0)->SetRowValue(2);
    // A not-sent row shows the HEX entry, as a HEX row does, so its button can send it as HEX.
    EXPECT_EQ(list.rowEdit(0)->text(), "AA BB") << "a row not sent keeps its HEX text";
    list.rowTypeBox(0)->SetRowValue(0);
    EXPECT_EQ(list.rowEdit(0)->text(), "hello");
    // By this point both edits are on disk: "hello" in the text file and "AA BB" in the HEX file.
    list.rowTypeBox(1)->SetRowValue(1);
    EXPECT_EQ(file("ASC_DATA.TXT").substr(0, 14), "hello\r\nEdit2\r\n");
    EXPECT_EQ(file("HEX_DATA.TXT").substr(0, 12), "AA BB\r\n01 \r\n");

    // After a restart, row 1's type comes back from the settings, and its edit shows the default
    // HEX entry "01 ".
    SendList& again = restart().sendList();
    EXPECT_EQ(again.rowEdit(0)->text(), "hello");
    EXPECT_EQ(again.rowTypeBox(1)->GetRowValue(), 1);
    EXPECT_EQ(again.rowEdit(1)->text(), "01 ");
    again.rowTypeBox(0)->SetRowValue(1);
    EXPECT_EQ(again.rowEdit(0)->text(), "AA BB");
}

// `FileWrites` counts the renames in the data directory during each header step, so a file saved
// twice in one step shows a count of 2.
TEST_F(SendListWindow, TheTypeHeaderStepsEveryRowTogetherAndSavesEachFileOnce) {
    TForm1& form = start();
    SendList& list = form.sendList();
    FileWrites writes(fixture_.dataDir().path());
    // The header steps every row through text, HEX, not sent and back to text, in that order.
    for (int expected : {1, 2, 0}) {
        form.Label7DblClick();
        for (int row = 0; row < 32; ++row)
            ASSERT_EQ(list.rowTypeBox(row)->GetRowValue(), expected) << row;
        // The type of row i is stored under settings key 27+i, so 27+31 is row 32, the last of the
        // default rows.
        EXPECT_EQ(SettingsFile(fixture_.dataDir()).value(27 + 31), std::to_string(expected));
        const auto saves = writes.take();
        // `at()` requires that the settings file was saved in this step, and the loop below
        // requires that no file was saved more than once.
        EXPECT_EQ(saves.at("mConfig.ini"), 1);
        for (const auto& [name, count] : saves)
            EXPECT_EQ(count, 1) << name;
    }
    // A full round of types leaves the texts and both table files as they were.
    EXPECT_EQ(list.rowEdit(4)->text(), "Edit5");
    EXPECT_EQ(file("ASC_DATA.TXT"), fileOf(travik::terminal::DefaultAscTable()));
    EXPECT_EQ(file("HEX_DATA.TXT"), fileOf(travik::terminal::DefaultHexTable()));
}

// A lone LF also ends a line, so "b" is row 1. Rows beyond the file's three lines are empty.
TEST_F(SendListWindow, ClearingTheLastRowsShortensTheFileAndTheNextStartPadsItAgain) {
    fixture_.dataDir().write("ASC_DATA.TXT", "a\r\nb\nc\r\n");
    TForm1& form = start();
    SendList& list = form.sendList();
    EXPECT_EQ(list.rowEdit(1)->text(), "b");
    EXPECT_EQ(list.rowEdit(3)->text(), "");
    list.rowEdit(2)->setText("");
    // Clearing row 2 drops the trailing empty lines, so the file ends at the last non-empty row.
    EXPECT_EQ(file("ASC_DATA.TXT"), "a\r\nb\r\n");
    // The next start pads the missing rows with empty text again.
    EXPECT_EQ(restart().sendList().rowEdit(2)->text(), "");

    // 305 lines are more than the 300 rows, so the test shows that lines beyond the rows survive
    // an edit.
    std::string longer;
    for (int n = 1; n <= 305; ++n)
        longer.append("L").append(std::to_string(n)).append("\r\n");
    fixture_.dataDir().write("ASC_DATA.TXT", longer);
    TForm1& again = restart();
    again.state().ConfigReady = 1; // as at the end of the start-up countdown
    again.sendList().rowEdit(0)->setText("first");
    EXPECT_EQ(file("ASC_DATA.TXT"), "first" + longer.substr(2));
}

// Each table carries a different byte-order mark: UTF-8 for the strings, UTF-16 big-endian for HEX
// and UTF-16 little-endian for the notes. Each one is decoded by its own mark.
TEST_F(SendListWindow, TablesWithAByteOrderMarkLoadInTheirEncoding) {
    fixture_.dataDir().write("ASC_DATA.TXT", "\xEF\xBB\xBF"
                                             "h\xC3\xA9llo\r\n\xE7\x94\xB5\r\n");
    fixture_.dataDir().write("HEX_DATA.TXT", std::string("\xFE\xFF\0A\0A\0 \0B\0B\0\r\0\n", 16));
    fixture_.dataDir().write("String_Note.TXT", std::string("\xFF\xFEn\0o\0t\0e\0", 10));
    TForm1& form = start();
    SendList& list = form.sendList();
    EXPECT_EQ(list.rowEdit(0)->text(), QStringLiteral("héllo"));
    EXPECT_EQ(list.rowEdit(1)->text(), QStringLiteral("电"));
    EXPECT_EQ(list.hexRows.first(), "AA BB");
    EXPECT_EQ(list.rowSendButton(0)->text(), "[ 1 ] note");
    list.rowTypeBox(0)->SetRowValue(1);
    EXPECT_EQ(list.rowEdit(0)->text(), "AA BB");
}

// With a command-line argument the tables come from the built-in defaults, and changes stay in
// memory instead of creating the files.
TEST_F(SendListWindow, WithCommandLineArgumentsNoTableFileIsWritten) {
    TForm1& form = start(1033, {QStringLiteral("one")});
    EXPECT_FALSE(hasFile("ASC_DATA.TXT"));
    EXPECT_FALSE(hasFile("HEX_DATA.TXT"));
    EXPECT_FALSE(hasFile("String_Note.TXT"));
    SendList& list = form.sendList();
    EXPECT_EQ(list.rowEdit(0)->text(), "Edit1");
    EXPECT_EQ(list.rowSendButton(0)->text(), "[ 1 ] String1 Note");
    list.rowEdit(0)->setText("typed");
    list.rowTypeBox(0)->SetRowValue(1);
    list.storeNote(0, "kept in memory only");
    EXPECT_FALSE(hasFile("ASC_DATA.TXT"));
    EXPECT_FALSE(hasFile("HEX_DATA.TXT"));
    EXPECT_FALSE(hasFile("String_Note.TXT"));

    // A notes file that is there takes an edited note even so.
    fixture_.dataDir().write("String_Note.TXT", "n1\r\n");
    list.storeNote(1, "second");
    EXPECT_EQ(file("String_Note.TXT"), "n1\r\nsecond\r\n");
}

// A list file that is there but cannot be read (here a FIFO) is named on the state panel and
// never written over, whatever the user changes: the texts in it were the user's. A change that
// would have been written to it names it again.
TEST(SendListFiles, AnUnreadableListFileIsNamedAndLeftAsItIs) {
    // The two string tables share one message and the notes file has its own. Only the start of
    // the message is fixed here.
    const std::pair<const char*, const char*> cases[] = {
        {"ASC_DATA.TXT", "Cannot read the string file "},
        {"HEX_DATA.TXT", "Cannot read the string file "},
        {"String_Note.TXT", "Cannot read the notes file "}};
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        WindowFixture fixture;
        const std::filesystem::path path = fixture.dataDir() / name;
        // A FIFO exists under the file's name but is not a regular file to read.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        TForm1& form = fixture.create();
        form.show();
        const QString named = QString::fromUtf8(text) + QString::fromStdString(path);
        const auto state = [&form] { return form.StatusBar1->panelText(travik::StatusPanelState); };
        // `startsWith` is used because the text after the path is not fixed by this test.
        EXPECT_TRUE(state().startsWith(named)) << state().toStdString();

        SendList& list = form.sendList();
        // The rows fall back to their defaults, and the FIFO is left in place.
        EXPECT_EQ(list.rowEdit(0)->text(), "Edit1");
        // The panel is cleared so the check below shows that the edits named the file again, not
        // the start.
        form.StatusBar1->setPanelText(travik::StatusPanelState, QString());
        list.rowEdit(0)->setText("typed");
        list.rowTypeBox(0)->SetRowValue(1);
        list.rowEdit(0)->setText("01 02");
        list.storeNote(0, "a note");
        EXPECT_TRUE(state().startsWith(named)) << state().toStdString();
        // The path is still a FIFO, so no save replaced it with a regular file.
        EXPECT_TRUE(std::filesystem::is_fifo(path));
    }
}

// A list file larger than its format can hold is refused by its size, before a byte of it is
// read (here a sparse file of 1 GiB, which a read would take seconds and gigabytes over), and so
// is one with more lines, or a longer line, than a list holds: like an unreadable one, it is
// named on the state panel with the reason and never written over.
TEST(SendListFiles, AListFileBeyondWhatAListHoldsIsNamedAndLeftAsItIs) {
    // 2^30 bytes, far beyond the 32 MiB limit named in the messages.
    constexpr std::uintmax_t kGiB = std::uintmax_t(1) << 30;
    struct Case {
        const char* name;
        int uiLanguage;
        std::string bytes; // what the file holds before its size is set
        std::uintmax_t size;
        const char* named;
    };
    const std::string longLine(travik::terminal::kMaxListLineLength + 1, 'x');
    std::string manyLines;
    // The loop runs from 0 to `kMaxListFileLines` inclusive, which is one line more than a list
    // file may hold.
    for (std::size_t n = 0; n <= travik::terminal::kMaxListFileLines; ++n)
        manyLines += "note\r\n";
    const Case cases[] = {
        {"ASC_DATA.TXT", 1033, "", kGiB,
         "Cannot read the string file %1: larger than the 32 MiB a list file may have"},
        {"HEX_DATA.TXT", 2052, "", kGiB, "无法读取字符串文件 %1: 文件大于列表文件的上限 32 MiB"},
        {"String_Note.TXT", 1033, "", kGiB,
         "Cannot read the notes file %1: larger than the 32 MiB a list file may have"},
        {"ASC_DATA.TXT", 1033, "Edit1\r\n" + longLine + "\r\n", 0,
         "Cannot read the string file %1: line 2 is longer than the 32767 characters a row holds"},
        {"String_Note.TXT", 2052, manyLines, 0, "无法读取注释文件 %1: 超过列表文件的上限 3000 行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture fixture;
        const std::filesystem::path path = fixture.dataDir() / c.name;
        fixture.dataDir().write(c.name, c.bytes);
        // The file is made larger without writing data, so only the size check can refuse it.
        if (c.size > 0)
            std::filesystem::resize_file(path, c.size);
        // Size and modification time are recorded so the end of the loop can show that the file
        // was never written.
        const std::uintmax_t size = std::filesystem::file_size(path);
        const auto modified = std::filesystem::last_write_time(path);

        WindowFixture::Options options;
        options.uiLanguage = c.uiLanguage;
        TForm1& form = fixture.create(std::move(options));
        form.show();
        form.state().ConfigReady = 1; // as at the end of the start-up countdown
        // `%1` in each expected message is replaced by the file's full path.
        const QString named = QString::fromUtf8(c.named).arg(QString::fromStdString(path));
        const auto state = [&form] { return form.StatusBar1->panelText(travik::StatusPanelState); };
        // The message is now checked exactly, reason included, in the UI language of each case.
        EXPECT_EQ(state(), named);

        SendList& list = form.sendList();
        EXPECT_EQ(list.rowEdit(0)->text(), "Edit1");
        EXPECT_EQ(list.rowSendButton(0)->text(), "[ 1 ] String1 Note");
        form.StatusBar1->setPanelText(travik::StatusPanelState, QString());
        list.rowEdit(0)->setText("typed");
        list.rowTypeBox(0)->SetRowValue(1);
        list.rowEdit(0)->setText("01 02");
        list.storeNote(0, "a note");
        EXPECT_EQ(state(), named);
        // Whatever the edits, the file's size and modification time stay as they were before the
        // start.
        EXPECT_EQ(std::filesystem::file_size(path), size);
        EXPECT_EQ(std::filesystem::last_write_time(path), modified);
    }
}

// Two copies of the program on one data directory, as two instances run: each writes the rows it
// changed onto the list file as it stands, so neither takes back what the other wrote, and each
// takes the other's rows into its own tables when it writes.
TEST_F(SendListWindow, TwoCopiesOnOneDirectoryKeepEachOthersRowsInEveryListFile) {
    // The second window is created beside the first, on the same data directory, with its own
    // instance index and title.
    TForm1& first = start();
    WindowFixture::Options options;
    options.title = travik::SecondInstanceTitle;
    options.instanceIndex = 1;
    std::unique_ptr<TForm1> second = fixture_.createBeside(std::move(options));
    second->show();
    second->state().ConfigReady = 1; // as at the end of its start-up countdown
    SendList& one = first.sendList();
    SendList& two = second->sendList();

    // The edits of the two copies alternate. Any write that took its whole table from memory would
    // undo the other copy's rows.
    one.rowTypeBox(4)->SetRowValue(1);
    one.rowEdit(4)->setText("AA");
    one.rowEdit(0)->setText("first");
    one.storeNote(2, "note of the first");
    two.rowTypeBox(5)->SetRowValue(1);
    two.rowEdit(5)->setText("BB");
    two.rowEdit(1)->setText("second");
    two.storeNote(3, "note of the second");
    one.rowTypeBox(7)->SetRowValue(1);
    one.rowEdit(7)->setText("CC");
    one.rowEdit(6)->setText("first again");

    // Each list file has to hold the rows changed by both copies, over the defaults.
    std::vector<std::string> hex = travik::terminal::DefaultHexTable();
    hex[4] = "AA";
    hex[5] = "BB";
    hex[7] = "CC";
    EXPECT_EQ(file("HEX_DATA.TXT"), fileOf(hex));
    std::vector<std::string> asc = travik::terminal::DefaultAscTable();
    asc[0] = "first";
    asc[1] = "second";
    asc[6] = "first again";
    EXPECT_EQ(file("ASC_DATA.TXT"), fileOf(asc));
    std::vector<std::string> notes = travik::terminal::DefaultNotes(32);
    notes[2] = "note of the first";
    notes[3] = "note of the second";
    EXPECT_EQ(file("String_Note.TXT"), fileOf(notes));

    // The first copy took row 5's "BB" into its HEX table the last time it wrote, so switching row
    // 5 to HEX shows it. The HEX file stays as before.
    one.rowTypeBox(5)->SetRowValue(1);
    EXPECT_EQ(one.rowEdit(5)->text(), "BB") << "taken when the first copy last wrote";
    EXPECT_EQ(file("HEX_DATA.TXT"), fileOf(hex));
    // `ButtonM110Click` rebuilds the rows, and after it the second copy shows the first copy's
    // text and note.
    second->ButtonM110Click();
    EXPECT_EQ(two.rowEdit(0)->text(), "first");
    EXPECT_EQ(two.rowSendButton(2)->text(), "[ 3 ] note of the first");
    two.rowTypeBox(4)->SetRowValue(1);
    EXPECT_EQ(two.rowEdit(4)->text(), "AA");
}

// Text entered into a row, the main string or a note goes out, or is stored, in the code page
// of the interface language: a character it cannot hold would become '?' for good, so the edit
// does not take it, typed or pasted, and the state panel says why.
TEST_F(SendListWindow, ACharacterTheCodePageCannotHoldIsNotEntered) {
    struct Case {
        int uiLanguage;
        QString character;
        QString refused;
    };
    const Case cases[] = {
        {1033, QStringLiteral("中"),
         QStringLiteral("The character “中” (U+4E2D) is not in code page windows-1252: it cannot "
                        "be entered!")},
        {2052, QStringLiteral("😀"),
         QStringLiteral("字符“😀”（U+1F600）不在 GBK 代码页中，不能输入！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiLanguage);
        // Each case gets a fresh window in its language over the same data directory.
        TForm1& form = restart(c.uiLanguage);
        form.state().ConfigReady = 1; // as at the end of the start-up countdown
        SendList& list = form.sendList();
        // Row 0 and the main string get a starting text, and the note dialog for row 0 is opened,
        // so all three edits exist and hold known text.
        list.rowEdit(0)->setText("A");
        form.Edit_Main->setText("A");
        list.editNote(0);
        // The three files are recorded so the end of the case can show that nothing refused
        // reached them.
        const std::string asc = file("ASC_DATA.TXT");
        const std::string settings = file("mConfig.ini");
        const std::string notes = file("String_Note.TXT");
        for (QLineEdit* edit : {list.rowEdit(0), form.Edit_Main, list.noteDialog()->noteEdit}) {
            SCOPED_TRACE(edit->objectName().toStdString());
            const QString before = edit->text();
            form.StatusBar1->setPanelText(travik::StatusPanelState, QString());
            QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.character);
            QCoreApplication::sendEvent(edit, &typed);
            EXPECT_EQ(edit->text(), before);
            EXPECT_EQ(panel(form, travik::StatusPanelState), c.refused);

            form.StatusBar1->setPanelText(travik::StatusPanelState, QString());
            // The refusal applies to the whole paste. Even "x" and "y" around the character are
            // not taken.
            QGuiApplication::clipboard()->setText("x" + c.character + "y");
            edit->paste();
            EXPECT_EQ(edit->text(), before);
            EXPECT_EQ(panel(form, travik::StatusPanelState), c.refused);
        }
        // OK on the note dialog stores whatever the note edit holds, which must still be the old
        // note.
        list.noteDialog()->okButton->click();
        EXPECT_EQ(file("ASC_DATA.TXT"), asc);
        EXPECT_EQ(file("mConfig.ini"), settings);
        EXPECT_EQ(file("String_Note.TXT"), notes);

        for (QLineEdit* edit : {list.rowEdit(0), form.Edit_Main}) {
            // "é" is in both code pages, so this paste goes through and reaches the text table.
            QGuiApplication::clipboard()->setText(QStringLiteral("é1"));
            edit->paste();
            EXPECT_EQ(edit->text(), QStringLiteral("Aé1"));
        }
        EXPECT_EQ(list.textRows.first(), QStringLiteral("Aé1"));
    }
}

// A list file made elsewhere keeps what it holds when rows are edited: its bytes in another code
// page come back as they were, and a file with a byte-order mark stays in its encoding, with
// characters the interface language's code page does not have.
TEST_F(SendListWindow, AListFileFromElsewhereKeepsItsTextWhenRowsAreEdited) {
    // The string file has a UTF-8 mark. The HEX file has none, so its GBK bytes are read in the
    // English interface's code page.
    fixture_.dataDir().write("ASC_DATA.TXT", "\xEF\xBB\xBF\xE7\x94\xB5\r\n");
    fixture_.dataDir().write("HEX_DATA.TXT", "\xB5\xE7\r\n01 \r\n"); // GBK, read in English
    fixture_.dataDir().write("String_Note.TXT", "\xEF\xBB\xBF"
                                                "a\r\n");
    TForm1& form = start();
    form.state().ConfigReady = 1; // as at the end of the start-up countdown
    SendList& list = form.sendList();
    ASSERT_EQ(list.rowEdit(0)->text(), QStringLiteral("电"));
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("A"));
    QCoreApplication::sendEvent(list.rowEdit(0), &typed);
    EXPECT_EQ(list.rowEdit(0)->text(), QStringLiteral("电A"));
    // The mark and the UTF-8 bytes are kept and the typed "A" is appended, because the row is
    // written in the file's own encoding.
    EXPECT_EQ(file("ASC_DATA.TXT"), "\xEF\xBB\xBF\xE7\x94\xB5"
                                    "A\r\n");

    list.rowTypeBox(1)->SetRowValue(1);
    list.rowEdit(1)->setText("01 02");
    // The first line's bytes come back unchanged, although they were read in a code page they were
    // not written in.
    EXPECT_EQ(file("HEX_DATA.TXT"), "\xB5\xE7\r\n01 02\r\n");

    // A notes file in UTF-8 takes a note the code page could not hold.
    list.editNote(0);
    QKeyEvent note(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("电"));
    QCoreApplication::sendEvent(list.noteDialog()->noteEdit, &note);
    list.noteDialog()->okButton->click();
    // The character is taken here because the notes file is UTF-8, which can hold it even though
    // the code page cannot.
    EXPECT_EQ(file("String_Note.TXT"), "\xEF\xBB\xBF"
                                       "a\xE7\x94\xB5\r\n");
}

TEST_F(SendListWindow, TheNoteDialogStartsFromTheStoredNoteAndNeverStoresALineBreak) {
    TForm1& form = start();
    SendList& list = form.sendList();
    list.editNote(1);
    travik::NoteDialog* dialog = list.noteDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "字符串2注释修改");
    EXPECT_EQ(dialog->noteEdit->text(), "String2 Note");
    // The edit holds no line break; a note that carries one is stored without it.
    emit dialog->noteAccepted(1, QStringLiteral("power\r\non"));
    dialog->accept();
    std::vector<std::string> notes = travik::terminal::DefaultNotes(32);
    notes[1] = "poweron";
    EXPECT_EQ(file("String_Note.TXT"), fileOf(notes));
    // Storing a note also updates the row's button caption and the edit's tooltip.
    EXPECT_EQ(list.rowSendButton(1)->text(), "[ 2 ] poweron");
    EXPECT_EQ(list.rowEdit(1)->toolTip(), "poweron");

    // Enter in the edit is OK; an empty note is stored as one blank and reopens empty.
    list.editNote(1);
    dialog = list.noteDialog();
    EXPECT_EQ(dialog->noteEdit->text(), "poweron");
    dialog->noteEdit->clear();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in the edit accepts the dialog. The empty note is stored as a single blank, so the
    // line is kept in the file.
    QCoreApplication::sendEvent(dialog->noteEdit, &enter);
    notes[1] = " ";
    EXPECT_EQ(file("String_Note.TXT"), fileOf(notes));
    // For a blank note the tooltip becomes a hint for editing the note. The caption is left alone
    // until `ButtonM110Click` rebuilds the rows.
    EXPECT_EQ(list.rowEdit(1)->toolTip(), "双击修改注释 (字符串2) \r\n");
    EXPECT_EQ(list.rowSendButton(1)->text(), "[ 2 ] poweron") << "kept until the rows are rebuilt";
    list.editNote(1);
    // The stored blank reopens as an empty edit.
    EXPECT_EQ(list.noteDialog()->noteEdit->text(), "");
    list.noteDialog()->noteEdit->setText("not stored");
    // Cancel stores nothing, and the file is as the previous save left it.
    list.noteDialog()->cancelButton->click();
    EXPECT_EQ(file("String_Note.TXT"), fileOf(notes));

    form.ButtonM110Click();
    // After the rebuild the caption shows the stored blank after the row number.
    EXPECT_EQ(list.rowSendButton(1)->text(), "[ 2 ]  ");
}

// The file is UTF-16 little-endian with a mark and two lines. Storing row 1 replaces "b" and keeps
// "a".
TEST_F(SendListWindow, ANotesFileWithAByteOrderMarkKeepsItsEncoding) {
    const std::string utf16 =
        std::string("\xFF\xFE", 2) + std::string("a\0\r\0\n\0b\0\r\0\n\0", 12);
    fixture_.dataDir().write("String_Note.TXT", utf16);
    TForm1& form = start();
    form.sendList().storeNote(1, QStringLiteral("电源"));
    // The new note is written as two-byte units with a two-byte CR LF, after the unchanged mark
    // and first line.
    EXPECT_EQ(file("String_Note.TXT"),
              std::string("\xFF\xFE", 2) + std::string("a\0\r\0\n\0\x35\x75\x90\x6E\r\0\n\0", 14));
}

TEST_F(SendListWindow, ANegativeRowCountMakesNoRowsAndLeavesNothingToSend) {
    start();
    // Settings key 17 holds the row count. A negative value builds no rows at all.
    SettingsFile(fixture_.dataDir()).setValue(17, "-3");
    TForm1& form = restart();
    EXPECT_EQ(form.sendList().rowEdit(0), nullptr);
    // The type header and a start both run on an empty list. The start only reports that nothing
    // can be sent.
    form.Label7DblClick();
    openPort(form);
    form.ButtonM107->click();
    EXPECT_EQ(fixture_.boxes().back(), "没有字符串可以发送!");
}

TEST_F(SendListWindow, ThreeHundredRowsFollowThePanelWidthAndScrollByTwentyAWheelStep) {
    start();
    // 300 is the size of the tables, so every row has a stored text.
    SettingsFile(fixture_.dataDir()).setValue(17, "300");
    TForm1& form = restart();
    SendList& list = form.sendList();
    ASSERT_NE(list.rowEdit(299), nullptr);
    EXPECT_EQ(list.rowEdit(299)->text(), "Edit300");
    QScrollBar* bar = form.ScrollBox1->verticalScrollBar();
    // Layout settles after the event loop runs. The wait ends once the scroll range shows all 300
    // rows are laid out.
    ASSERT_TRUE(travik::test::waitFor([&] { return bar->maximum() > 6000; }));
    // Rows 2 apart, each as high as its button's caption needs, 20 at least.
    const int rowHeight = list.rowSendButton(0)->height();
    EXPECT_GE(rowHeight, 20);
    // Rows are spaced one row height plus 2 apart. For example, with a height of 24 row 299 starts
    // 299×26 = 7774 pixels below row 0.
    EXPECT_EQ(list.rowEdit(299)->geometry().top() - list.rowEdit(0)->geometry().top(),
              299 * (rowHeight + 2));
    EXPECT_TRUE(list.rowEdit(299)->isVisible());
    form.ButtonM110Click();
    // After a rebuild, even the last row's widgets are visible again.
    EXPECT_TRUE(list.rowTypeBox(299)->isVisible()) << "rebuilt rows show again";

    // At the top, scrolling up stays at 0. Two steps down reach 40, so each step is 20.
    list.scrollUp();
    EXPECT_EQ(bar->value(), 0);
    list.scrollDown();
    list.scrollDown();
    EXPECT_EQ(bar->value(), 40);

    // Edits take what the box and the button leave of the panel, at any window size.
    for (QSize size : {QSize(934, 728), QSize(1436, 881), QSize(1600, 881)}) {
        form.resize(size);
        const QWidget* rows = form.ScrollBox1->widget();
        ASSERT_TRUE(travik::test::waitFor([&] {
            return rows->width() == form.ScrollBox1->viewport()->width() &&
                   list.rowSendButton(0)->geometry().right() == rows->width() - 3;
        })) << size.width();
        EXPECT_EQ(list.rowSendButton(0)->width(), 140);
        // `right()` is the last pixel column, so the edit stops 6 free pixels before the 140-pixel
        // button.
        EXPECT_EQ(list.rowEdit(0)->geometry().right() + 7, list.rowSendButton(0)->x());
        // The box sits 2 pixels from the left, 18×20, centred in the row. For example, a 24-pixel
        // row puts it at y = 2.
        EXPECT_EQ(list.rowTypeBox(0)->geometry(), QRect(2, (rowHeight - 20) / 2, 18, 20));
    }
}

// The rows past the view are built after the first paint, and one reached before that is built
// there and then with the rows before it: each shows its text, type and note as if all had been
// built at once, the list is as high from the start, and tabbing goes through the rows in order.
TEST_F(SendListWindow, RowsBuiltLateOrReachedEarlyAreAsIfBuiltAtOnce) {
    start();
    const SettingsFile settings(fixture_.dataDir());
    settings.setValue(17, "300");
    // Key 27+250 makes row 251 (index 250) a HEX row, so its HEX entry "AA BB" must show when it
    // is built.
    settings.setValue(27 + 250, "1");
    auto asc = travik::terminal::DefaultAscTable();
    auto hex = travik::terminal::DefaultHexTable();
    auto notes = travik::terminal::DefaultNotes(300);
    hex[250] = "AA BB";
    asc[280] = "late";
    // A Chinese note makes its row taller than the others on the English desktop.
    notes[280] = "电源";
    fixture_.dataDir().write("ASC_DATA.TXT", fileOf(asc));
    fixture_.dataDir().write("HEX_DATA.TXT", fileOf(hex));
    // A UTF-8 mark is put on the notes so the Chinese note loads on the English desktop.
    fixture_.dataDir().write("String_Note.TXT", "\xEF\xBB\xBF" + fileOf(notes));
    TForm1& form = restart();
    SendList& list = form.sendList();
    const QWidget* rows = form.ScrollBox1->widget();
    // The list height is taken before the late rows exist. It must not change when they are built.
    const int listHeight = rows->minimumSizeHint().height();
    // Object names count from 1, so "CustomEdit251" is index 250.
    ASSERT_EQ(rows->findChild<QLineEdit*>("CustomEdit251"), nullptr) << "not painted yet";

    // Asking for row 250 builds it right away, along with the rows before it. "CustomEdit250"
    // (index 249) existing afterwards shows that.
    EXPECT_EQ(list.rowEdit(250)->text(), "AA BB");
    EXPECT_EQ(list.rowTypeBox(250)->GetRowValue(), 1);
    EXPECT_EQ(list.rowSendButton(250)->text(), "[ 251 ] String251 Note");
    EXPECT_NE(rows->findChild<QLineEdit*>("CustomEdit250"), nullptr);

    // The remaining rows up to index 299 are built later by the event loop.
    ASSERT_TRUE(travik::test::waitFor(
        [&] { return rows->findChild<QLineEdit*>("CustomEdit300") != nullptr; }));
    EXPECT_EQ(list.rowEdit(280)->text(), "late");
    EXPECT_EQ(list.rowEdit(280)->toolTip(), QStringLiteral("电源"));
    EXPECT_EQ(list.rowSendButton(280)->text(), QStringLiteral("[ 281 ] 电源"));
    EXPECT_EQ(list.rowTypeBox(280)->GetRowValue(), 0);
    EXPECT_EQ(rows->minimumSizeHint().height(), listHeight);

    // The focus chain goes edit, send button, type box in each row, then on to the next row's
    // edit, across all 300 rows.
    QWidget* next = list.rowEdit(0);
    for (int row = 0; row < 300; ++row)
        for (QWidget* control : std::initializer_list<QWidget*>{
                 list.rowEdit(row), list.rowSendButton(row), list.rowTypeBox(row)}) {
            ASSERT_EQ(next, control) << row;
            next = next->nextInFocusChain();
        }
}

// A box takes the focus from the click, whatever the list around it does with presses, so
// Space steps the box the user clicked.
TEST_F(SendListWindow, ClickingATypeBoxThenSpaceStepsThatBox) {
    TForm1& form = start();
    travik::TXCheckBox* box = form.sendList().rowTypeBox(2);
    box->SetRowValue(0);
    // (9, 10) lies inside the 18×20 box.
    const QPointF at(9, 10);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, box->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        // The press and release step the box from 0 to 1 and give it the focus.
        QCoreApplication::sendEvent(box, &event);
    }
    ASSERT_EQ(box->GetRowValue(), 1);
    ASSERT_EQ(form.focusWidget(), box);

    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(form.focusWidget(), &event);
    }
    // Space steps the focused box from 1 to 2. After the key release the box is no longer drawn
    // pressed.
    EXPECT_EQ(box->GetRowValue(), 2);
    EXPECT_FALSE(box->Down);
}
