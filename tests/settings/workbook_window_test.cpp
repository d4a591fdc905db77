// Workbooks through the Setup menu and the workbook editor window: reading, the template,
// editing cells in place and the line settings chosen in the editor.
#include "app/form1.h"
#include "app/status_bar.h"
#include "core/settings/cell_text.h"
#include "core/settings/xlsx_reader.h"
#include "core/settings/xlsx_writer.h"
#include "peers/pty_pair.h"
#include "platform/com_port.h"
#include "settings/form3.h"
#include "settings/sheet_model.h"
#include "settings/workbook_files.h"
#include "support/qt_wait.h"
#include "support/settings_file.h"
#include "support/window_fixture.h"
#include "terminal/port_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace travik::test {
namespace {

// The .xls fixture the tests copy in as config2.xls. The tests expect its first sheet to be named
// "config" with "COM7" in A1.
const std::string kXlsFixture = std::string(TRAVIK_FIXTURES_DIR) + "/workbook/config2.xls";

// Returns the cell's edit text, or "" when the cell is absent. It returns "<no sheet>" when the
// sheet index is past the end, so a missing sheet fails a comparison with a readable value instead
// of indexing out of range. Column comes before row here, as in `Sheet::find`, while the Qt
// model's `index` takes row first.
std::string cellText(const settings::Workbook& book, int sheet, int column, int row) {
    if (std::size_t(sheet) >= book.sheets.size())
        return "<no sheet>";
    const settings::Cell* cell = book.sheets[std::size_t(sheet)].find(column, row);
    return cell ? settings::CellEditText(*cell) : "";
}

// Stops Timer3 and calls its handler ten times in a row, so the start-up work done on those ticks
// happens at once instead of on real time.
void finishStart(TForm1& form) {
    form.Timer3->stop();
    for (int tick = 0; tick < 10; ++tick)
        form.Timer3Timer();
}

// A workbook file of one sheet "Mine" with "xlsx" in A1.
void writeXlsx(const std::filesystem::path& path) {
    settings::Workbook book;
    book.sheets.push_back(settings::Sheet{"Mine", {}, {}, {}});
    book.sheets[0].at(0, 0).setText("xlsx");
    // An ASSERT in a void helper returns only from the helper, so a failed write does not by
    // itself stop the calling test.
    ASSERT_TRUE(settings::WriteXlsx(book, path.string()));
}

// Moves the process's working directory for a scope and restores it on destruction. A file written
// by a relative name would then land in the other directory.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::filesystem::path& dir) : old_(QDir::currentPath()) {
        QDir::setCurrent(QString::fromStdString(dir.string()));
    }
    ~ScopedCurrentDir() { QDir::setCurrent(old_); }

private:
    QString old_;
};

TEST(WorkbookWindow, ReadTakesConfig2OverConfig3AndKeepsTheLastGoodWorkbook) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    // This editor shares the main window's workbook files, so each read reaches its grid without
    // any call on the editor, as the grid checks below show.
    TForm3 editor(form.workbookEditorHost(), form.workbookFiles(), form.portPanel(),
                  form.ComPort1());
    // A reference taken once into the workbook files, so each check through it sees the workbook
    // as the latest read left it.
    const settings::Workbook& book = form.workbookFiles().workbook();
    const auto dir = fixture.dataDir().path();

    std::filesystem::copy_file(kXlsFixture, dir / "config2.xls");
    form.Read1Click();
    // The box list grows over the whole test, so a later count of 1 means that read added no box.
    ASSERT_EQ(fixture.boxes().size(), 1u) << "config3.xlsx is missing";
    EXPECT_TRUE(fixture.boxes()[0].contains("config3.xlsx"));
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "config");
    EXPECT_EQ(editor.DrawGrids[0]->model()->index(0, 0).data().toString(), "COM7");

    writeXlsx(dir / "config3.xlsx");
    form.Read1Click();
    EXPECT_EQ(fixture.boxes().size(), 1u);
    EXPECT_EQ(cellText(book, 0, 0, 0), "COM7") << "config2.xls is read over config3.xlsx";

    std::filesystem::remove(dir / "config2.xls");
    form.Read1Click();
    EXPECT_EQ(fixture.boxes().size(), 1u);
    EXPECT_EQ(book.sheets[0].name, "Mine");
    EXPECT_EQ(editor.DrawGrids[0]->model()->index(0, 0).data().toString(), "xlsx");
    EXPECT_FALSE(form.StatusBar1->panelText(StatusPanelInfo).contains("config2.xls"))
        << "a missing config2.xls is no failure";

    // The first file begins with the zip signature an .xlsx file begins with but is no archive.
    // The second is plain text, so both reads fail.
    fixture.dataDir().write("config3.xlsx", "PK\x03\x04 broken");
    fixture.dataDir().write("config2.xls", "not a workbook");
    form.Read1Click();
    ASSERT_EQ(fixture.boxes().size(), 2u);
    EXPECT_TRUE(fixture.boxes()[1].contains("config3.xlsx"));
    EXPECT_EQ(book.sheets[0].name, "Mine") << "a failed read leaves the last good workbook";
    EXPECT_TRUE(form.StatusBar1->panelText(StatusPanelInfo)
                    .startsWith("config2.xls not read: not a workbook file ("))
        << form.StatusBar1->panelText(StatusPanelInfo).toStdString();
}

// Setup > Config makes the editor the first time, over the main window; one made after a read
// shows what an editor made at start would show by then, and the editor is made only once.
TEST(WorkbookWindow, TheEditorIsMadeWhenFirstShownAsIfMadeAtStart) {
    // Each case uses a fresh fixture. Without a read, A1 is empty and edCell keeps its design text
    // "edCell"; after a read, A1 shows "COM7" and edCell is cleared.
    for (const bool readFirst : {false, true}) {
        SCOPED_TRACE(readFirst ? "after a read" : "no read");
        WindowFixture fixture;
        TForm1& form = fixture.create();
        EXPECT_EQ(form.Form3, nullptr);
        if (readFirst) {
            std::filesystem::copy_file(kXlsFixture, fixture.dataDir() / "config2.xls");
            form.Read1Click();
        }
        form.Config1->trigger();
        TForm3* editor = form.Form3;
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->parentWidget(), &form);
        EXPECT_EQ(editor->DrawGrids[0]->model()->index(0, 0).data().toString(),
                  readFirst ? "COM7" : "");
        EXPECT_EQ(editor->edCell->text(), readFirst ? "" : "edCell");

        // Closing and triggering again must show the same object, so Form3 is kept after the first
        // time rather than made anew.
        editor->close();
        form.Config1->trigger();
        EXPECT_EQ(form.Form3, editor);
        EXPECT_TRUE(editor->isVisible());
    }
}

// FIFOs in place of both workbooks are refused at once, each saying why.
TEST(WorkbookWindow, FifosAreNotOpened) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    for (const char* name : {"config3.xlsx", "config2.xls"})
        ASSERT_EQ(::mkfifo((fixture.dataDir() / name).c_str(), 0600), 0);
    form.Read1Click();
    // Only the config3.xlsx refusal goes to a message box; the config2.xls refusal goes to the
    // status bar's info panel.
    ASSERT_EQ(fixture.boxes().size(), 1u);
    EXPECT_TRUE(fixture.boxes()[0].contains("config3.xlsx"));
    EXPECT_TRUE(fixture.boxes()[0].contains("is not a regular file"));
    EXPECT_EQ(form.StatusBar1->panelText(StatusPanelInfo).toStdString(),
              "config2.xls not read: the file cannot be opened (is not a regular file)");
}

// The values of an .xls file's formulas show in the editor and go into the template.
TEST(WorkbookWindow, FormulaValuesOfAnXlsFileAreShownAndWritten) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    TForm3 editor(form.workbookEditorHost(), form.workbookFiles(), form.portPanel(),
                  form.ComPort1());
    std::filesystem::copy_file(kXlsFixture, fixture.dataDir() / "config2.xls");
    form.Read1Click();
    // Model index (3, 1) is row 4, column B, and it shows the formula's value "8", not the
    // formula.
    EXPECT_EQ(editor.DrawGrids[0]->model()->index(3, 1).data().toString(), "8");
    form.new1Click();
    auto back = settings::ReadXlsx(fixture.dataDir().read("Config1.xlsx"));
    ASSERT_TRUE(back);
    // In `cellText` order, (2, 3) is C4, (3, 3) is D4 and (4, 3) is E4. A text value, a boolean
    // and an error value each reach the written file as values.
    EXPECT_EQ(cellText(*back, 0, 2, 3), "COM7");
    EXPECT_EQ(cellText(*back, 0, 3, 3), "TRUE");
    EXPECT_EQ(cellText(*back, 0, 4, 3), "#DIV/0!");
}

TEST(WorkbookWindow, NewConfigWritesTheTemplateIntoTheDataDirectory) {
    WindowFixture fixture;
    TForm1& form = fixture.create();
    TForm3 editor(form.workbookEditorHost(), form.workbookFiles(), form.portPanel(),
                  form.ComPort1());
    TempDir elsewhere;
    // With the current directory moved, a template written by a relative name would appear in
    // `elsewhere`. The check below shows it goes into the data directory instead.
    const ScopedCurrentDir current(elsewhere.path());
    // An edit to G11 made before new1Click. The file below holds the template's four sheets,
    // including B326 ";300", and still this edit, and the editor then shows the template's A1
    // "COM6".
    form.workbookFiles().workbook().sheets[0].at(6, 10).setText("mine");
    form.new1Click();
    EXPECT_TRUE(fixture.boxes().empty());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "Config1.xlsx"));
    auto back = settings::ReadXlsx(fixture.dataDir().read("Config1.xlsx"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->sheets.size(), 4u);
    EXPECT_EQ(back->sheets[0].name, "config");
    EXPECT_EQ(cellText(*back, 0, 1, 325), ";300");
    EXPECT_EQ(cellText(*back, 0, 6, 10), "mine");
    EXPECT_EQ(editor.DrawGrids[0]->model()->index(0, 0).data().toString(), "COM6");
    // Page 3, row index 299, is row 300 of the fourth sheet, so the editor's pages follow the
    // template's four sheets.
    EXPECT_EQ(editor.DrawGrids[3]->model()->index(299, 0).data().toString(), "Note299");

    std::filesystem::remove(fixture.dataDir() / "Config1.xlsx");
    // A directory named Config1.xlsx makes the write fail with one box naming the file. The loop
    // then checks that no file whose name starts with ".Config1" is left in the data directory.
    std::filesystem::create_directory(fixture.dataDir() / "Config1.xlsx");
    form.new1Click();
    ASSERT_EQ(fixture.boxes().size(), 1u);
    EXPECT_TRUE(fixture.boxes()[0].contains("Config1.xlsx"));
    for (const auto& entry : std::filesystem::directory_iterator(fixture.dataDir().path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".Config1"))
            << "no temporary file is left behind";
}

// The editor, shown and active, over the main window's fresh workbook.
struct EditorWindow : ::testing::Test {
    void SetUp() override {
        TForm1& main = fixture.create();
        editor = std::make_unique<TForm3>(main.workbookEditorHost(), main.workbookFiles(),
                                          main.portPanel(), main.ComPort1());
        editor->show();
        editor->activateWindow();
        // The tests move focus between the line edit and the grid, and focus takes effect only in
        // the active window. Activation arrives through the event loop, so SetUp waits for it.
        ASSERT_TRUE(waitFor([this] { return QApplication::activeWindow() == editor.get(); }));
    }
    TForm1& form() { return fixture.form(); }
    QTableView* grid(int page) { return editor->DrawGrids[std::size_t(page)]; }

    // Opens the cell's editor as a double click would and types the text into it.
    QLineEdit* type(int page, int row, int column, const QString& text) {
        // The steps go in this order: show the page, focus its grid, make the cell current, then
        // open its editor. The line edit is fetched through `indexWidget`; a null one counts as a
        // failure but is still returned, so callers that go on must check it.
        editor->PageControl1->setCurrentIndex(page);
        const QModelIndex index = grid(page)->model()->index(row, column);
        grid(page)->setFocus();
        grid(page)->setCurrentIndex(index);
        grid(page)->edit(index);
        auto* line = qobject_cast<QLineEdit*>(grid(page)->indexWidget(index));
        EXPECT_NE(line, nullptr);
        if (line)
            line->setText(text);
        return line;
    }
    // A key on the cell's editor; the grid finishes what it starts once events are handled.
    void key(QWidget* target, int key) {
        // Press and release are delivered at once. The grid's commit or close of the editor
        // happens through posted events, so the flush waits until they have been handled before
        // the test reads the workbook.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        flushPostedEvents(editor.get());
    }

    WindowFixture fixture;
    std::unique_ptr<TForm3> editor;
};

TEST_F(EditorWindow, GridsAreHeadedLikeASpreadsheet) {
    const QAbstractItemModel* model = grid(0)->model();
    // The first grid has columns A to S and 499 rows. Page 1 has no sheet in a fresh workbook, so
    // its cells take no edits.
    EXPECT_EQ(model->columnCount(), 19);
    EXPECT_EQ(model->rowCount(), 499);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "A");
    EXPECT_EQ(model->headerData(18, Qt::Horizontal).toString(), "S");
    EXPECT_EQ(model->headerData(0, Qt::Vertical).toString(), "1");
    EXPECT_EQ(grid(0)->verticalHeader()->width(), 40);
    EXPECT_EQ(editor->PageControl1->count(), 6);
    EXPECT_EQ(editor->PageControl1->tabText(5), "Sheet6");
    EXPECT_EQ(editor->windowTitle(), "Configration");
    EXPECT_TRUE(grid(0)->model()->flags(grid(0)->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(grid(1)->model()->flags(grid(1)->model()->index(0, 0)) & Qt::ItemIsEditable)
        << "a page without a sheet is not edited";
}

TEST_F(EditorWindow, EnterCommitsOnceToTheEditedCellTrimmed) {
    settings::Workbook& book = form().workbookFiles().workbook();
    // A second sheet is added, and WorkbookChanged tells the editor so that page 1 accepts edits.
    book.addSheet();
    editor->WorkbookChanged();
    // Row 2, column 1 is B3, hence `find(1, 2)`. The spaces and the leading "=" are stripped,
    // leaving the formula "A1*2" of type FloatFormula.
    QLineEdit* line = type(1, 2, 1, "  =A1*2 ");
    ASSERT_NE(line, nullptr);
    key(line, Qt::Key_Return);
    EXPECT_EQ(book.sheets[1].find(1, 2)->formula, "A1*2");
    EXPECT_EQ(book.sheets[1].find(1, 2)->type, settings::CellType::FloatFormula);
    EXPECT_EQ(book.sheets[0].find(1, 2), nullptr) << "only the sheet on show changes";

    // Changed meanwhile by other means: leaving the cell writes nothing into it again.
    book.sheets[1].at(1, 2).setNumber(9);
    // Leaving the cell after the commit must not write the old editor text over the 9 set since.
    // edCell then shows the new current cell, which is empty.
    grid(1)->setCurrentIndex(grid(1)->model()->index(3, 1));
    EXPECT_EQ(cellText(book, 1, 1, 2), "9");
    EXPECT_EQ(editor->edCell->text(), "");
    EXPECT_TRUE(fixture.boxes().empty());
}

TEST_F(EditorWindow, MovingToAnotherCellCommitsToTheCellLeft) {
    settings::Workbook& book = form().workbookFiles().workbook();
    type(0, 0, 0, "COM9");
    // Focus goes back to the grid as a click would, and the current cell moves to A2. The typed
    // text lands in A1, the cell left, and A2 is never created.
    grid(0)->setFocus(Qt::MouseFocusReason);
    grid(0)->setCurrentIndex(grid(0)->model()->index(1, 0));
    EXPECT_EQ(cellText(book, 0, 0, 0), "COM9");
    EXPECT_EQ(book.sheets[0].find(0, 1), nullptr);
    EXPECT_EQ(editor->edCell->text(), "");
    // Back on A1, edCell shows the committed text.
    grid(0)->setCurrentIndex(grid(0)->model()->index(0, 0));
    EXPECT_EQ(editor->edCell->text(), "COM9");
}

TEST_F(EditorWindow, EscapeAndAPageSwitchDropTheEdit) {
    settings::Workbook& book = form().workbookFiles().workbook();
    book.sheets[0].at(0, 0).setNumber(5);
    QLineEdit* line = type(0, 0, 0, "6");
    ASSERT_NE(line, nullptr);
    // Escape closes the editor without a commit, so A1 keeps 5.
    key(line, Qt::Key_Escape);
    EXPECT_EQ(cellText(book, 0, 0, 0), "5");

    type(0, 0, 0, "7");
    // Switching pages with an editor open drops the edit, and CurrentSheet and CurrentGrid follow
    // the new page. Returning and moving the current cell must not commit the dropped "7" later.
    editor->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(cellText(book, 0, 0, 0), "5");
    EXPECT_EQ(editor->CurrentSheet, 2);
    EXPECT_EQ(editor->CurrentGrid, grid(2));
    editor->PageControl1->setCurrentIndex(0);
    grid(0)->setCurrentIndex(grid(0)->model()->index(4, 4));
    EXPECT_EQ(cellText(book, 0, 0, 0), "5");
    EXPECT_TRUE(fixture.boxes().empty());
}

TEST_F(EditorWindow, AWordOverANumberIsRefusedAndTheNumberKept) {
    settings::Workbook& book = form().workbookFiles().workbook();
    // C4 holds the number 1.5, so a word typed into it is refused with one box of exactly this
    // text. Empty cells below take " 2.25 " as a Float and "word" as a String, so the cell's
    // previous type decides whether text is refused.
    book.sheets[0].at(2, 3).setNumber(1.5);
    QLineEdit* line = type(0, 3, 2, "fast");
    ASSERT_NE(line, nullptr);
    key(line, Qt::Key_Return);
    EXPECT_EQ(cellText(book, 0, 2, 3), "1.5");
    ASSERT_EQ(fixture.boxes().size(), 1u);
    EXPECT_EQ(fixture.boxes()[0], "'fast' is not a valid floating point value");

    line = type(0, 4, 2, " 2.25 ");
    key(line, Qt::Key_Return);
    EXPECT_EQ(book.sheets[0].find(2, 4)->type, settings::CellType::Float);
    line = type(0, 5, 2, "word");
    key(line, Qt::Key_Return);
    EXPECT_EQ(book.sheets[0].find(2, 5)->type, settings::CellType::String);
}

// Ink in a band of the grid's picture: any pixel much darker than the cells' white.
bool inkIn(const QImage& picture, const QRect& band) {
    // The scan includes the band's right and bottom edges and stops at the first pixel whose
    // lightness, on Qt's 0 to 255 scale, is below 128.
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (picture.pixelColor(x, y).lightness() < 128)
                return true;
    return false;
}

TEST_F(EditorWindow, ALongCellTextIsDrawnOnOneLineCutAtTheCellsEdge) {
    settings::Workbook& book = form().workbookFiles().workbook();
    book.sheets[0].at(0, 0).setText("words that run on far past one column of the grid");
    editor->WorkbookChanged();
    QTableView* view = grid(0);
    // The current cell is moved far from A1, so A1 is drawn without the current-cell marking,
    // whose colour could be taken for ink.
    view->setCurrentIndex(view->model()->index(9, 9));
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    const QImage picture = view->viewport()->grab().toImage();
    const int line = view->fontMetrics().height();

    // There are three bands. The last 6 pixels before A1's right edge on the first text line must
    // hold ink, as must this band; with cell.right() at 99 it spans x 91 to 96. The area under
    // that line must hold none, and so must 20 pixels into the next cell.
    EXPECT_TRUE(inkIn(picture, QRect(cell.right() - 8, cell.top() + 2, 6, line)))
        << "the line runs to the cell's edge";
    EXPECT_FALSE(inkIn(picture, QRect(cell.left() + 2, cell.top() + 3 + line, cell.width() - 4,
                                      cell.bottom() - cell.top() - 3 - line)))
        << "nothing is drawn below the first line";
    EXPECT_FALSE(inkIn(picture, QRect(cell.right() + 2, cell.top() + 2, 20, line)))
        << "the next cell stays empty";
}

// Three ports a user bound to paths, for the line-setting lists.
struct EditorLists : ::testing::Test {
    void SetUp() override {
        for (int n : {5, 6, 7}) {
            const std::string name = "ttyV" + std::to_string(n);
            // An empty file named ttyV5, ttyV6 or ttyV7 in the data directory is the path each
            // port is bound to, so the lists offer COM5, COM6 and COM7.
            fixture.dataDir().write(name, "");
            fixture.bindPort(n, (fixture.dataDir() / name).string());
        }
        TForm1& main = fixture.create();
        main.show();
        finishStart(main);
        // mConfig.ini as it stands once start-up has finished, for later tests to compare the file
        // against.
        settings = fixture.dataDir().read("mConfig.ini");
        editor = std::make_unique<TForm3>(main.workbookEditorHost(), main.workbookFiles(),
                                          main.portPanel(), main.ComPort1());
    }
    TForm1& form() { return fixture.form(); }
    static void choose(QComboBox* combo, const QString& text) {
        const int item = combo->findText(text);
        ASSERT_GE(item, 0) << text.toStdString();
        combo->setCurrentIndex(item);
        // `setCurrentIndex` does not emit `activated`, which Qt sends only for a user's pick, so
        // `choose` emits it by hand. The ASSERT returns only from `choose`, and the caller goes
        // on.
        emit combo->activated(item);
    }

    WindowFixture fixture;
    std::string settings;
    std::unique_ptr<TForm3> editor;
};

TEST_F(EditorLists, ShowingCopiesTheMainWindowsChoicesAndChangesNothing) {
    choose(form().ComboBox1, "COM6");
    // The main window saves its own choice, so the snapshot is taken again before the editor is
    // shown.
    settings = fixture.dataDir().read("mConfig.ini");
    editor->show();
    EXPECT_EQ(editor->ComboBox1->count(), form().ComboBox1->count());
    EXPECT_EQ(editor->ComboBox1->currentText(), "COM6");
    EXPECT_EQ(editor->ComboBox2->currentText(), form().ComboBox2->currentText());
    EXPECT_EQ(editor->ComComboBox2->currentText(), "8");
    EXPECT_EQ(editor->ComComboBox3->currentText(), "None");
    EXPECT_EQ(editor->ComComboBox4->currentText(), "1");
    // The editor's own status panels 0 to 4 show the port, rate, data bits, parity and stop bits,
    // in that order.
    EXPECT_EQ(editor->statusText(0), "COM6");
    EXPECT_EQ(editor->statusText(1), form().ComboBox2->currentText());
    EXPECT_EQ(editor->statusText(2), "8");
    EXPECT_EQ(editor->statusText(3), "None");
    EXPECT_EQ(editor->statusText(4), "1");
    EXPECT_TRUE(fixture.dataDir().read("mConfig.ini") == settings);
}

TEST_F(EditorLists, APortNameThatIsNoItemIsKept) {
    // COM42 is set as edit text and on the port but is no list item. The editor's list has no
    // selection, yet its status still names the port, and showing the editor changes neither the
    // main window nor the port.
    form().ComboBox1->setEditText("COM42");
    form().ComPort1().setPort("COM42");
    editor->show();
    EXPECT_EQ(editor->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(form().ComboBox1->currentText(), "COM42");
    EXPECT_EQ(form().ComPort1().port(), "COM42");
    EXPECT_EQ(editor->statusText(0), "COM42");
}

TEST_F(EditorLists, ChoicesActOnThePortLikeTheMainWindowsListsWithoutSaving) {
    editor->show();
    choose(editor->ComboBox1, "COM7");
    EXPECT_EQ(form().ComPort1().port(), "COM7");
    EXPECT_EQ(form().ComboBox1->currentText(), "COM7");
    EXPECT_EQ(form().portPanel().currentPortName(), "COM7");

    choose(editor->ComboBox2, "57600");
    EXPECT_EQ(form().ComPort1().baudText(), "57600");
    EXPECT_EQ(form().ComboBox2->currentText(), "57600");
    // Edit515 is disabled while a listed rate is chosen. Choosing "Custom" in the editor enables
    // it and applies the 250000 typed there before.
    EXPECT_FALSE(form().Edit515->isEnabled());
    form().Edit515->setText("250000"); // typed in the main window, which saves it
    // The snapshot is taken again because typing into Edit515 saves it.
    settings = fixture.dataDir().read("mConfig.ini");
    choose(editor->ComboBox2, "Custom");
    EXPECT_TRUE(form().Edit515->isEnabled());
    EXPECT_EQ(form().ComPort1().lineSettings().baudRate, 250000);
    EXPECT_EQ(editor->statusText(1), "250000");

    choose(editor->ComComboBox2, "7");
    EXPECT_EQ(form().ComPort1().lineSettings().dataBits, 7);
    // The editor's parity and stop-bit lists (ComComboBox3 and ComComboBox4) match the main
    // window's ComComboBox1 and ComComboBox2, so the numbers in the names differ between the
    // windows.
    choose(editor->ComComboBox3, "Even");
    EXPECT_EQ(form().ComPort1().parityText(), "Even");
    EXPECT_EQ(form().ComComboBox1->currentText(), "Even");
    choose(editor->ComComboBox4, "2");
    EXPECT_EQ(form().ComPort1().stopBitsText(), "2");
    EXPECT_EQ(form().ComComboBox2->currentText(), "2");
    EXPECT_EQ(editor->statusText(4), "2");

    EXPECT_TRUE(fixture.dataDir().read("mConfig.ini") == settings) << "the editor saves nothing";
}

// A choice the open port refuses returns to what the port keeps, in the editor's list as in the
// main window's, and the main window's panel 0 says so.
TEST_F(EditorLists, AChoiceTheOpenPortRefusesShowsWhatThePortKeeps) {
    PtyPair pty;
    // A pseudo-terminal's device is bound as COM8 and opened with ButtonM200Click, so the
    // following choices go to a real open terminal.
    fixture.bindPort(8, pty.devicePath());
    form().FillPortAndBaudLists();
    choose(form().ComboBox1, "COM8");
    form().ButtonM200Click();
    ASSERT_TRUE(form().portSession().isOpen());
    editor->show();
    // The open port refuses 1.5 stop bits. The port, both lists and the editor's status go back to
    // 1, and the main window's state panel names the refused value and the one kept.
    choose(editor->ComComboBox4, "1.5");
    EXPECT_EQ(form().ComPort1().stopBitsText(), "1");
    EXPECT_EQ(form().ComComboBox2->currentText(), "1");
    EXPECT_EQ(editor->ComComboBox4->currentText(), "1");
    EXPECT_EQ(editor->statusText(4), "1");
    const QString notice = form().StatusBar1->panelText(StatusPanelState);
    EXPECT_TRUE(notice.startsWith("The port refused the stop bits setting: 1.5 ("))
        << notice.toStdString();
    EXPECT_TRUE(notice.endsWith("); the port keeps 1")) << notice.toStdString();
}

// The editor's rate list is the one copied when it was shown: after a port chosen there offers
// fewer rates, a rate only the former port offered is not applied, and the editor shows the rate
// the port keeps.
TEST(EditorRateList, ARateThePortsListLacksShowsTheRateInForce) {
    WindowFixture fixture;
    fixture.dataDir().write("ttyV5", "");
    fixture.bindPort(5, (fixture.dataDir() / "ttyV5").string());
    WindowFixture::Options options;
    options.devices = {WindowFixture::ch340("ttyUSB0")};
    TForm1& form = fixture.create(std::move(options));
    form.show();
    finishStart(form);
    // The main window picks COM3 first, so the editor copies that port's longer rate list when
    // shown. The editor then picks COM5, whose list in the main window lacks 921600 while the
    // editor's copy still has it.
    EditorLists::choose(form.ComboBox1, "COM3"); // a CH340, with rates to 2000000
    TForm3 editor(form.workbookEditorHost(), form.workbookFiles(), form.portPanel(),
                  form.ComPort1());
    editor.show();
    EditorLists::choose(editor.ComboBox1, "COM5"); // a standard port, with rates to 115200
    const QString rate = form.ComPort1().baudText();
    ASSERT_EQ(form.ComboBox2->findText("921600"), -1);

    // Choosing the rate COM5 does not offer leaves the port's rate unchanged, and the main list,
    // the editor list and the editor status all show the rate in force.
    EditorLists::choose(editor.ComboBox2, "921600");
    EXPECT_EQ(form.ComPort1().baudText(), rate);
    EXPECT_EQ(form.ComboBox2->currentText(), rate);
    EXPECT_EQ(editor.ComboBox2->currentText(), rate);
    EXPECT_EQ(editor.statusText(1), rate);
}

} // namespace
} // namespace travik::test
