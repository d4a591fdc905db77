/*
 * Builds the workbook editor window and keeps it in step with the shared workbook and the main
 * window's port lists. The top panel holds five lists, a read button and a read-only field showing
 * the selected cell's edit text. Below it are six tabbed grids, each backed by a SheetModel over
 * the same workbook; edits reach that workbook through CommitCell. ReadConfig copies the main
 * window's port and baud lists, selects the port's line settings and then runs every list handler.
 * Each handler applies its choice through the port panel and writes what is in force to a status
 * panel. Reloading after whole-workbook changes arrives through the workbooks' signal.
 */
#include "settings/form3.h"

#include "core/settings/cell_edit.h"
#include "core/settings/workbook_texts.h"
#include "core/terminal/line_settings.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "settings/cell_edit_delegate.h"
#include "settings/sheet_model.h"
#include "settings/workbook_editor_host.h"
#include "settings/workbook_files.h"
#include "terminal/port_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace travik {

using namespace settings::texts;

namespace {

// The data bits list offers these texts; buildPanel1 selects "8" among them.
constexpr std::array<const char*, 4> kDataBits = {"5", "6", "7", "8"};
// Widths of the six status labels, by the same index as panels_; panels 0 to 4 carry port, baud,
// data bits, parity and stop bits.
constexpr std::array<int, 6> kPanelWidths = {80, 80, 80, 80, 80, 50};

// The item a list shows as chosen: none when its text is not that item's (an editable list
// may show any text).
int chosenItem(const QComboBox* combo) {
    // An editable list with items "COM1" and "COM2", index 1 and typed text "COM7" gives -1, not
    // 1.
    const int item = combo->currentIndex();
    return item >= 0 && combo->itemText(item) == combo->currentText() ? item : -1;
}

void copyItems(const QComboBox* from, QComboBox* to) {
    to->clear();
    for (int i = 0; i < from->count(); ++i)
        to->addItem(from->itemText(i));
}

void selectText(QComboBox* combo, const QString& text) {
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// After a choice: the list shows the setting in force, which differs when the port refused it.
void showChoiceInForce(QComboBox* combo, const QString& inForce) {
    // Nothing to do when the list already shows the setting in force.
    if (combo->currentText() == inForce)
        return;
    // If the setting in force is not one of the items, the list keeps showing the refused choice.
    if (const int item = combo->findText(inForce, Qt::MatchExactly | Qt::MatchCaseSensitive);
        item >= 0)
        combo->setCurrentIndex(item);
}

// Sets the object name and hands the widget back, so creation, naming and assignment fit in one
// expression.
template <class T> T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// workbook_ is bound to the lvalue that workbooks.workbook() returns, so grid edits change that
// workbook itself.
TForm3::TForm3(WorkbookEditorHost& host, WorkbookFiles& workbooks, PortPanel& portPanel,
               const ComPort& port)
    : QWidget(host.mainWindow(), Qt::Window), host_(host), workbook_(workbooks.workbook()),
      portPanel_(portPanel), port_(port) {
    setObjectName(QStringLiteral("TForm3"));
    setWindowTitle(qtText(kEditorCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildPanel1();
    buildPages();
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    // Panels are added in index order, which is the order setStatus's panel numbers refer to.
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        panels_[i] = new QLabel(StatusBar1);
        panels_[i]->setFixedWidth(kPanelWidths[i]);
        panels_[i]->setFrameShape(QFrame::StyledPanel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(panels_[i]);
    }
    layout->addWidget(Panel1);
    layout->addWidget(Panel2, 1);
    layout->addWidget(StatusBar1);
    resize(709, 440);
    // Must follow buildPages, since FormCreate reads DrawGrids[0] and sets up every grid.
    FormCreate();
    // Connected before the check below, so no change is missed between the two.
    connect(&workbooks, &WorkbookFiles::workbookChanged, this, &TForm3::WorkbookChanged);
    // Made after the workbook changed, it shows what an editor made at start would by now.
    if (workbooks.changedSinceStart())
        WorkbookChanged();
    // The host learns of the editor only once it is fully built; the destructor reports it gone.
    host_.editorMade(this);
}

TForm3::~TForm3() {
    host_.editorGone(this);
}

void TForm3::buildPanel1() {
    Panel1 = named(new QWidget(this), "Panel1");
    Panel1->setFixedHeight(83);
    auto* grid = new QGridLayout(Panel1);
    grid->setContentsMargins(8, 4, 8, 4);
    // Each column puts its caption in row 0 and its list in row 1 of grid column at.
    auto column = [&](int at, QLabel*& label, const char* labelName, std::string_view caption,
                      QComboBox*& combo, const char* comboName) {
        label = named(new QLabel(qtText(caption), Panel1), labelName);
        combo = named(new QComboBox(Panel1), comboName);
        grid->addWidget(label, 0, at);
        grid->addWidget(combo, 1, at);
    };
    column(0, Label1, "Label1", kPortLabel, ComboBox1, "ComboBox1");
    column(1, Label6, "Label6", kBaudRateLabel, ComboBox2, "ComboBox2");
    column(2, Label2, "Label2", kDataBitsLabel, ComComboBox2, "ComComboBox2");
    column(3, Label3, "Label3", kParityLabel, ComComboBox3, "ComComboBox3");
    column(4, Label4, "Label4", kStopBitsLabel, ComComboBox4, "ComComboBox4");
    for (const char* bits : kDataBits)
        ComComboBox2->addItem(QString::fromLatin1(bits));
    for (std::string_view parity : terminal::kParityTexts)
        ComComboBox3->addItem(qtText(parity));
    for (std::string_view stopBits : terminal::kStopBitsTexts)
        ComComboBox4->addItem(qtText(stopBits));
    // Defaults until ReadConfig runs; selectText matches exactly and case-sensitively, and a
    // missing text leaves no item selected.
    selectText(ComComboBox2, QStringLiteral("8"));
    selectText(ComComboBox3, QStringLiteral("None"));
    selectText(ComComboBox4, QStringLiteral("1"));
    Button1 = named(new QPushButton(qtText(kReadConfigCaption), Panel1), "Button1");
    grid->addWidget(Button1, 1, 6);
    // Column 5 takes the spare width, pushing the button in column 6 to the right edge; edCell
    // below spans all seven columns.
    grid->setColumnStretch(5, 1);
    edCell = named(new QLineEdit(QStringLiteral("edCell"), Panel1), "edCell");
    edCell->setReadOnly(true);
    grid->addWidget(edCell, 2, 0, 1, 7);

    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    // activated is emitted only for a user's choice, not for setCurrentIndex, which is why
    // ReadConfig calls the handlers itself.
    connect(ComboBox1, &QComboBox::activated, this, &TForm3::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &TForm3::ComboBox2Change);
    connect(ComComboBox2, &QComboBox::activated, this, &TForm3::ComComboBox2Change);
    connect(ComComboBox3, &QComboBox::activated, this, &TForm3::ComComboBox3Change);
    connect(ComComboBox4, &QComboBox::activated, this, &TForm3::ComComboBox4Change);
}

void TForm3::buildPages() {
    Panel2 = named(new QWidget(this), "Panel2");
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl1 = named(new QTabWidget(Panel2), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    layout->addWidget(PageControl1);
    // Every model gets the same commit function; the model supplies the sheet number, so
    // CommitCell writes to the right sheet.
    auto commit = [this](int sheet, int column, int row, const QString& text) {
        return CommitCell(sheet, column, row, text);
    };
    for (int page = 0; page < kPages; ++page) {
        const QString number = QString::number(page + 1);
        QWidget* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QStringLiteral("Sheet") + number);
        auto* pageLayout = new QVBoxLayout(sheet);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* grid = new QTableView(sheet);
        grid->setObjectName(QStringLiteral("DrawGrid") + number);
        pageLayout->addWidget(grid);
        models_[std::size_t(page)] = new SheetModel(workbook_, page, commit, grid);
        grid->setModel(models_[std::size_t(page)]);
        grid->setItemDelegate(new CellEditDelegate(grid));
        PageControl1->addTab(sheet, QStringLiteral("Sheet") + number);
        Sheets[std::size_t(page)] = sheet;
        DrawGrids[std::size_t(page)] = grid;
        // Every grid reports its current cell, but only the grid of the current page may set
        // edCell.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, page](const QModelIndex& current) {
                    if (page == CurrentSheet)
                        GridSelectCell(current);
                });
    }
    // Connected after all tabs exist, so adding tabs does not call the handler; FormCreate sets
    // the starting sheet instead.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm3::PageControl1Change);
}

void TForm3::FormCreate() {
    CurrentSheet = 0;
    CurrentGrid = DrawGrids[0];
    for (QTableView* grid : DrawGrids)
        SetupGrid(grid);
}

// The designed grid: one header column 40 wide and one header row, 19 columns by 499 rows of
// cells, both scroll bars, columns sized by dragging and cells edited in place.
void TForm3::SetupGrid(QTableView* grid) {
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->verticalHeader()->setFixedWidth(40);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->horizontalHeader()->setDefaultSectionSize(64);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell's text stays on one line, cut at the cell's edge.
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideNone);
    // Any key pressed on a cell starts editing it in place, as well as a double click or the edit
    // key.
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a show the program asks for, such as show() from Config1Click, refreshes the lists; a
    // window-system show, such as restoring from minimized, does not.
    if (!event->spontaneous())
        FormShow();
}

void TForm3::FormShow() {
    // Goes through the button's clicked signal, the same path as a user's click.
    Button1->click();
}

void TForm3::Button1Click() {
    ReadConfig();
}

void TForm3::ReadConfig() {
    QComboBox* ports = portPanel_.portList();
    copyItems(ports, ComboBox1);
    // Without a real item chosen in the main list, this list is cleared and its text is searched
    // for among the items. With text "COM2" and items "COM1", "COM2", item 1 is selected in both
    // lists; an empty text selects nothing.
    if (const int item = chosenItem(ports); item >= 0) {
        ComboBox1->setCurrentIndex(item);
    } else {
        ComboBox1->setCurrentIndex(-1);
        const QString text = ports->currentText();
        for (int i = 0; !text.isEmpty() && i < ports->count(); ++i) {
            if (ports->itemText(i) == text) {
                ports->setCurrentIndex(i);
                ComboBox1->setCurrentIndex(i);
            }
        }
    }

    QComboBox* rates = portPanel_.baudList();
    copyItems(rates, ComboBox2);
    // Otherwise the baud text is looked up exactly; no match leaves no item selected.
    if (const int item = chosenItem(rates); item >= 0)
        ComboBox2->setCurrentIndex(item);
    else
        selectText(ComboBox2, rates->currentText());

    // The three line settings come from the port, not from the main window's lists.
    selectText(ComComboBox2, port_.dataBitsText());
    selectText(ComComboBox3, port_.parityText());
    selectText(ComComboBox4, port_.stopBitsText());

    // All five are applied and reported, as if chosen by hand; each reaches the port only when
    // new.
    ComboBox1Change();
    ComboBox2Change();
    ComComboBox2Change();
    ComComboBox3Change();
    ComComboBox4Change();
}

// Each list's choice goes to the port panel, which applies it as the main window's list would,
// without saving, unless the port has it already. A choice the open port refuses returns to what
// the port has, in this list as in the main window's. The panel shows what the port then has.
void TForm3::ComboBox1Change() {
    // The current text goes to the panel even when empty or not one of the items.
    setStatus(0, portPanel_.applyPortIfNew(ComboBox1->currentText()));
}

void TForm3::ComboBox2Change() {
    // With no item chosen nothing is applied, and status panel 1 keeps its text.
    if (ComboBox2->currentIndex() < 0)
        return;
    showChoiceInForce(ComboBox2, portPanel_.applyBaudIfNew(ComboBox2->currentText()));
    // The custom item's own text is not a rate, so the panel shows the port panel's custom rate
    // instead.
    const bool custom = ComboBox2->currentIndex() == terminal::kCustomBaudOrdinal;
    setStatus(1, custom ? portPanel_.customRateText() : ComboBox2->currentText());
}

void TForm3::ComComboBox2Change() {
    // The returned text is what the port runs, which may differ from the choice; the list and
    // panel both show it.
    const QString bits = portPanel_.applyDataBitsIfNew(ComComboBox2->currentText());
    showChoiceInForce(ComComboBox2, bits);
    setStatus(2, bits);
}

void TForm3::ComComboBox3Change() {
    const QString parity = portPanel_.applyParityIfNew(ComComboBox3->currentText());
    showChoiceInForce(ComComboBox3, parity);
    setStatus(3, parity);
}

void TForm3::ComComboBox4Change() {
    const QString stopBits = portPanel_.applyStopBitsIfNew(ComComboBox4->currentText());
    showChoiceInForce(ComComboBox4, stopBits);
    setStatus(4, stopBits);
}

void TForm3::PageControl1Change() {
    CurrentSheet = PageControl1->currentIndex();
    // currentIndex is -1 when no tab is current; the clamp keeps the grid index in range.
    CurrentGrid = DrawGrids[std::size_t(std::clamp(CurrentSheet, 0, kPages - 1))];
}

void TForm3::GridSelectCell(const QModelIndex& current) {
    edCell->setText(models_[std::size_t(CurrentSheet)]->editText(current));
}

bool TForm3::CommitCell(int sheet, int column, int row, const QString& editText) {
    // Checked against the workbook's sheets, not kPages.
    if (sheet < 0 || std::size_t(sheet) >= workbook_.sheets.size())
        return false;
    // The trimmed text is also what the refusal message quotes.
    const std::string text = settings::TrimEditText(editText.toStdString());
    settings::Cell& cell = workbook_.sheets[std::size_t(sheet)].at(column, row);
    // A copy is kept so that a refused edit can be undone whatever CommitCellText did to the cell.
    const settings::Cell before = cell;
    auto committed = settings::CommitCellText(cell, text);
    if (committed)
        return true;
    cell = before;
    // A restored cell without a type has its entry removed from the sheet's cells, keyed by row
    // then column.
    if (cell.type == settings::CellType::None)
        workbook_.sheets[std::size_t(sheet)].cells.erase(settings::CellRef{row, column});
    const int lang = host_.uiLanguage();
    // An empty formula has its own message; every other refusal is reported as not a number, with
    // the text quoted.
    const QString message = committed.error().reason == settings::CellEditRefused::EmptyFormula
                                ? qtText(kEmptyFormula, lang)
                                : qtText(kNotANumberBefore, lang) + QString::fromStdString(text) +
                                      qtText(kNotANumberAfter, lang);
    host_.showMessage(message, this);
    return false;
}

void TForm3::WorkbookChanged() {
    for (SheetModel* model : models_)
        model->reload();
    // After the reload, edCell shows the current cell of the current grid afresh.
    GridSelectCell(CurrentGrid->currentIndex());
}

QString TForm3::statusText(int panel) const {
    // A panel number outside 0 to 5 gives an empty text.
    return panel >= 0 && panel < int(panels_.size()) ? panels_[std::size_t(panel)]->text()
                                                     : QString();
}

void TForm3::setStatus(int panel, const QString& text) {
    // Unchecked: callers pass only 0 to 4.
    panels_[std::size_t(panel)]->setText(text);
}

} // namespace travik
