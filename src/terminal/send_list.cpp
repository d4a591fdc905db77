// The send list's rows, their tables and files, and the notes.
#include "terminal/send_list.h"

#include "core/terminal/send_list_files.h"
#include "core/terminal/send_list_texts.h"
#include "platform/after_first_image.h"
#include "platform/atomic_file.h"
#include "platform/code_page.h"
#include "platform/qt_text.h"
#include "terminal/code_page_entry.h"
#include "terminal/main_string.h"
#include "terminal/note_dialog.h"
#include "terminal/port_session.h"
#include "terminal/send_list_file.h"
#include "terminal/x_check_box.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace travik {

using namespace terminal::texts;

namespace {

constexpr int kBoxHeight = 20;
constexpr int kRowGap = 2;
constexpr int kWheelStep = 20;
// No row is lower than its type box, so rows stand at least this far apart.
constexpr int kRowPitchAtLeast = kBoxHeight + kRowGap;
// Built past the rows the view may show, so that a view a little taller finds them built.
constexpr int kRowsPastView = 2;
// The rows built in one turn of the event loop after the first paint: a few milliseconds.
constexpr int kRowsASlice = 24;

QStringList qtLines(const std::vector<std::string>& lines) {
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        out << QString::fromStdString(line);
    return out;
}

std::vector<std::string> utf8Lines(const QStringList& lines) {
    std::vector<std::string> out;
    out.reserve(std::size_t(lines.size()));
    for (const QString& line : lines)
        out.push_back(line.toStdString());
    return out;
}

// A table holds one row per line: a line break in a row's text would split it in two.
QString oneLine(QString text) {
    for (QChar breaker : {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator),
                          QChar(QChar::LineSeparator)})
        text.remove(breaker);
    return text;
}

void setTableLines(QStringList& table, const QStringList& lines) {
    table.clear();
    for (const QString& line : lines)
        table << oneLine(line);
    if (table.isEmpty())
        table << QString();
}

// The state panel's words for a list file that is there but cannot be read.
QString unreadFileText(const LocalizedText& what, const QString& path,
                       const FileReadFailure& failure, int uiLanguage) {
    return qtText(what, uiLanguage) + path + QStringLiteral(": ") +
           qtText(failure.reason.in(uiLanguage));
}

void setTableLine(QStringList& table, int line, const QString& text) {
    while (table.size() <= line)
        table << QString();
    table[line] = oneLine(text);
}

// Rows added to or taken from a shown list are laid out one by one, which takes a visible while
// for hundreds of them; on a hidden list, all at once when it shows again.
class HiddenWhileChanged {
public:
    explicit HiddenWhileChanged(QWidget* rows) : rows_(rows), shown_(rows->isVisible()) {
        if (shown_)
            rows_->hide();
    }
    ~HiddenWhileChanged() {
        if (shown_)
            rows_->show();
    }
    HiddenWhileChanged(const HiddenWhileChanged&) = delete;
    HiddenWhileChanged& operator=(const HiddenWhileChanged&) = delete;

private:
    QWidget* rows_;
    bool shown_;
};

} // namespace

class SendList::SaveBatch {
public:
    explicit SaveBatch(SendList& list) : list_(list) { ++list_.batches_; }
    ~SaveBatch() {
        if (--list_.batches_ == 0)
            list_.closeBatch();
    }
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

private:
    SendList& list_;
};

SendList::SendList(const SendListControls& controls, SendListHost& host,
                   settings::SettingsSaver& settings, PortSession& session, SendPipeline& pipeline,
                   MainString& mainString, Reception& reception, SendListFiles files)
    : c_(controls), host_(host), settings_(settings), session_(session), pipeline_(pipeline),
      mainString_(mainString), reception_(reception), files_(std::move(files)) {
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("ListRows"));
    grid_ = new QGridLayout(rows_);
    grid_->setContentsMargins(2, 0, 2, 0);
    grid_->setHorizontalSpacing(6);
    grid_->setVerticalSpacing(kRowGap);
    grid_->setColumnStretch(1, 1);
    // Rows stay at the top however few there are.
    grid_->setRowStretch(terminal::kMaxListRows, 1);
    c_.rowArea->setWidget(rows_);
    c_.rowArea->setWidgetResizable(true);
    c_.rowArea->setFrameShape(QFrame::NoFrame);
    c_.rowArea->verticalScrollBar()->setSingleStep(kWheelStep);
    connect(c_.rowArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { buildRowsInView(); });
    c_.rowArea->viewport()->installEventFilter(this);
    c_.typeHeader->installEventFilter(this);
}

SendList::~SendList() = default;

NoteDialog* SendList::noteDialog() const {
    return noteDialog_;
}

QString SendList::filePath(std::string_view name) const {
    return files_.directory + QLatin1Char('/') + qtText(name);
}

bool SendList::fileExists(std::string_view name) const {
    return QFileInfo::exists(filePath(name));
}

QStringList& SendList::table(bool hex) {
    return hex ? hexRows : textRows;
}

void SendList::readNotes() {
    const int lang = host_.uiLanguage();
    const int notesWanted = terminal::ClampRowCount(rowCount_);
    const QString notesPath = filePath(terminal::kNotesFileName);
    if (auto stored = readListFile(notesPath, lang)) {
        terminal::PadLines(stored->lines, notesWanted);
        Notes = qtLines(stored->lines);
        notesEncoding_ = stored->encoding;
    } else {
        const auto lines = terminal::DefaultNotes(notesWanted);
        Notes = qtLines(lines);
        notesEncoding_ = TextFileEncoding::Ansi;
        // Notes the user wrote are never replaced because they could not be read this time.
        if (!stored.error().missing)
            host_.showStatus(StatusPanel::State, unreadFileText(terminal::kNotesNotRead, notesPath,
                                                                stored.error(), lang));
        else if (!files_.commandLineMode)
            host_.reportFileWrite(
                notesPath,
                writeFileAtomically(
                    notesPath, encodeAnsi(qtText(terminal::StoredFileText(lines)), lang), lang));
    }
}

void SendList::createRows(int rowCount) {
    createRows(rowCount, terminal::ClampRowCount(rowCount));
}

void SendList::createRowsShownFirst(int rowCount) {
    createRows(rowCount, rowsReachingView() + kRowsPastView);
}

void SendList::createRows(int rowCount, int builtNow) {
    // Rows still waiting to be built are the list's rows already.
    buildAllRows();
    readNotes();
    const int rows = terminal::ClampRowCount(rowCount);
    const int built = std::min(rows, builtNow);
    const HiddenWhileChanged hidden(rows_);
    for (int row = 0; row < built; ++row)
        createRow(row, contentNow(row));
    if (built < rows)
        holdRows(built, rows);
    c_.rowArea->verticalScrollBar()->setValue(0);
}

SendList::RowContent SendList::contentNow(int row) const {
    const int n = row + 1;
    const QString note = Notes.value(row);
    return {.text = qtText(kRowEditTextPrefix) + QString::number(n),
            .note = note,
            .caption = qtText(terminal::rowButtonCaption(n, note.toStdString())),
            .type = rowTypes_[std::size_t(row)]};
}

void SendList::createRow(int row, const RowContent& content) {
    const int n = row + 1;
    if (!rowEdits_[row]) {
        auto* edit = new QLineEdit(content.text, rows_);
        edit->setObjectName(qtText(kRowEditNamePrefix) + QString::number(n));
        edit->setMaxLength(int(terminal::kMaxListLineLength));
        new CodePageEntry(edit, host_);
        edit->setToolTip(content.note.isEmpty() ? qtText(terminal::rowHintWithoutNote(n))
                                                : content.note);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, [this, row] { rowEdited(row); });
        grid_->addWidget(edit, row, 1);
        rowEdits_[row] = edit;
    }
    if (!rowSendButtons_[row]) {
        auto* button = new QPushButton(content.caption, rows_);
        button->setObjectName(qtText(kRowButtonNamePrefix) + QString::number(n));
        // As high as its caption needs: Debian's faces are taller than the designed Tahoma.
        button->setFixedWidth(140);
        connect(button, &QPushButton::clicked, this, [this, row] { sendRow(row); });
        grid_->addWidget(button, row, 2);
        rowSendButtons_[row] = button;
    }
    if (!rowTypeBoxes_[row]) {
        auto* box = new TXCheckBox(rows_);
        box->SetCaption(QStringLiteral(" "));
        box->SetCheckColor(Qt::blue);
        box->setFixedSize(18, kBoxHeight);
        box->RowIndex = row;
        // Bound only after the row takes its type, so that building a row runs no handler.
        box->SetRowValue(content.type);
        connect(box, &TXCheckBox::clicked, this, [this, box] { rowTypeChanged(box->RowIndex); });
        grid_->addWidget(box, row, 0, Qt::AlignVCenter);
        rowTypeBoxes_[row] = box;
    }
}

bool SendList::pending(int row) const {
    return row >= nextPendingRow_ && row < int(pendingRows_.size());
}

void SendList::holdRows(int first, int end) {
    pendingRows_.resize(std::size_t(end));
    nextPendingRow_ = first;
    pendingHeight_ = 0;
    // A row is as high as the highest of its controls. The button's height follows its caption
    // (a Chinese note makes it taller), so it is measured on a button like the row's own.
    QPushButton probe(rows_);
    probe.hide();
    const int editHeight = rowEdits_[0]->sizeHint().height();
    for (int row = first; row < end; ++row) {
        RowContent& content = pendingRows_[std::size_t(row)] = contentNow(row);
        probe.setText(content.caption);
        content.height = std::max({editHeight, probe.sizeHint().height(), kBoxHeight});
        pendingHeight_ += kRowGap + content.height;
    }
    // In the row that stretches below the last one: an empty row is spaced from none, so the
    // room holds the rows' gaps as well.
    pendingRoom_ = new QSpacerItem(0, pendingHeight_, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid_->addItem(pendingRoom_, terminal::kMaxListRows, 0);
    // The rest of the rows are built once the window's first image is on the screen.
    afterFirstImage(rows_->window()->windowHandle(), this, [this] { buildNextSlice(); });
}

void SendList::buildPendingRows(int end) {
    end = std::min(end, int(pendingRows_.size()));
    // Each control shown in a shown list would lay the whole list out again: it is laid out once,
    // when the rows are there.
    grid_->setEnabled(false);
    for (; nextPendingRow_ < end; ++nextPendingRow_) {
        const int row = nextPendingRow_;
        RowContent& content = pendingRows_[std::size_t(row)];
        createRow(row, content);
        pendingHeight_ -= kRowGap + content.height;
        content = {};
        QWidget* previous = rowTypeBoxes_[row - 1];
        for (QWidget* control :
             {static_cast<QWidget*>(rowEdits_[row]), static_cast<QWidget*>(rowSendButtons_[row]),
              static_cast<QWidget*>(rowTypeBoxes_[row])}) {
            // Tabbing goes through the rows in order, as through rows all built at once.
            QWidget::setTabOrder(previous, control);
            previous = control;
            if (rows_->isVisible()) {
                // A row waiting to be built is below the view: placed there until the layout
                // places it, the control repaints nothing when it shows.
                control->move(0, row * kRowPitchAtLeast);
                control->show();
            }
        }
    }
    if (nextPendingRow_ == int(pendingRows_.size()))
        dropPendingRows();
    else
        pendingRoom_->changeSize(0, pendingHeight_, QSizePolicy::Minimum, QSizePolicy::Minimum);
    grid_->setEnabled(true);
    grid_->invalidate();
    grid_->activate();
}

void SendList::buildAllRows() {
    if (nextPendingRow_ < int(pendingRows_.size()))
        buildPendingRows(int(pendingRows_.size()));
}

void SendList::buildNextSlice() {
    if (nextPendingRow_ >= int(pendingRows_.size()))
        return;
    buildPendingRows(nextPendingRow_ + kRowsASlice);
    if (nextPendingRow_ < int(pendingRows_.size()))
        QTimer::singleShot(0, this, &SendList::buildNextSlice);
}

void SendList::dropPendingRows() {
    if (pendingRoom_) {
        grid_->removeItem(pendingRoom_);
        delete pendingRoom_;
        pendingRoom_ = nullptr;
    }
    pendingRows_ = {};
    nextPendingRow_ = 0;
    pendingHeight_ = 0;
}

int SendList::rowsReachingView() const {
    const int bottom = c_.rowArea->verticalScrollBar()->value() + c_.rowArea->viewport()->height();
    return (bottom + kRowPitchAtLeast - 1) / kRowPitchAtLeast;
}

void SendList::buildRowsInView() {
    const int shown = rowsReachingView();
    if (nextPendingRow_ < shown && nextPendingRow_ < int(pendingRows_.size()))
        buildPendingRows(shown + kRowsPastView);
}

QLineEdit* SendList::rowEdit(int row) {
    if (pending(row))
        buildPendingRows(row + 1);
    return rowEdits_[row];
}

QPushButton* SendList::rowSendButton(int row) {
    if (pending(row))
        buildPendingRows(row + 1);
    return rowSendButtons_[row];
}

TXCheckBox* SendList::rowTypeBox(int row) {
    if (pending(row))
        buildPendingRows(row + 1);
    return rowTypeBoxes_[row];
}

void SendList::destroyRows(int rowCount) {
    const int count = terminal::ClampRowCount(rowCount);
    // Rows waiting to be built go with the others; one past those taken away stays, built.
    if (int(pendingRows_.size()) > count)
        buildAllRows();
    dropPendingRows();
    const HiddenWhileChanged hidden(rows_);
    for (int row = count - 1; row >= 0; --row) {
        delete rowTypeBoxes_[row];
        delete rowSendButtons_[row];
        delete rowEdits_[row];
        rowTypeBoxes_[row] = nullptr;
        rowSendButtons_[row] = nullptr;
        rowEdits_[row] = nullptr;
    }
}

void SendList::loadTables() {
    const int lang = host_.uiLanguage();
    const SaveBatch batch(*this);
    std::array<std::optional<QStringList>, 2> loaded;
    for (bool hex : {false, true}) {
        const auto name = hex ? terminal::kHexTableFileName : terminal::kAscTableFileName;
        QStringList& memo = table(hex);
        const QString path = filePath(name);
        auto stored = readListFile(path, lang);
        tableUnread_[hex].reset();
        if (stored) {
            terminal::PadLines(stored->lines, terminal::kTableLines);
            loaded[hex] = qtLines(stored->lines);
            setTableLines(memo, *loaded[hex]);
            tableStored_[hex] = memo;
            continue;
        }
        setTableLines(memo,
                      qtLines(hex ? terminal::DefaultHexTable() : terminal::DefaultAscTable()));
        tableStored_[hex] = memo;
        if (!stored.error().missing) {
            tableUnread_[hex] = unreadFileText(terminal::kTableNotRead, path, stored.error(), lang);
            host_.showStatus(StatusPanel::State, *tableUnread_[hex]);
        } else {
            host_.setConfigReady();
            saveTable(hex);
        }
    }
    const int rows = terminal::ClampRowCount(rowCount_);
    for (bool hex : {false, true}) {
        if (!loaded[hex])
            continue;
        std::optional<int> waitingRowChanged;
        for (int row = 0; row < rows && row < loaded[hex]->size(); ++row) {
            const QString& line = loaded[hex]->at(row);
            if (pending(row)) {
                RowContent& content = pendingRows_[std::size_t(row)];
                if (TXCheckBox::RowValueChecked(content.type) == hex && content.text != line) {
                    content.text = line;
                    waitingRowChanged = waitingRowChanged.value_or(row);
                }
            } else if (rowEdits_[row] && rowTypeBoxes_[row] &&
                       rowTypeBoxes_[row]->GetChecked() == hex) {
                rowEdits_[row]->setText(line);
            }
        }
        // A row built later takes its line then, without a change signal. What that change
        // would set off here is a save the batch holds, the same for one row as for many.
        if (waitingRowChanged)
            tableLineEdited(*waitingRowChanged, hex, loaded[hex]->at(*waitingRowChanged));
    }
}

void SendList::saveTable(bool hex) {
    if (files_.commandLineMode || !host_.configReady())
        return;
    if (tableUnread_[hex]) {
        host_.showStatus(StatusPanel::State, *tableUnread_[hex]);
        return;
    }
    if (batches_ > 0) {
        (hex ? hexSaveHeld_ : ascSaveHeld_) = true;
        return;
    }
    const QString path = filePath(hex ? terminal::kHexTableFileName : terminal::kAscTableFileName);
    const int lang = host_.uiLanguage();
    // Another copy of the program may have written the file since this one read it: its lines
    // are kept, and only the lines changed here go onto the file as it stands now, in the
    // encoding it has (one with a byte-order mark keeps what the code page would make '?').
    TextFileEncoding encoding = TextFileEncoding::Ansi;
    if (const auto onDisk = readListFile(path, lang)) {
        encoding = onDisk->encoding;
        takeOtherCopysLines(hex, qtLines(onDisk->lines));
    } else if (!onDisk.error().missing) {
        tableUnread_[hex] = unreadFileText(terminal::kTableNotRead, path, onDisk.error(), lang);
        host_.showStatus(StatusPanel::State, *tableUnread_[hex]);
        return;
    }
    const std::string text = terminal::StoredFileText(utf8Lines(table(hex)));
    const auto written =
        writeFileAtomically(path, encodeTextFile(qtText(text), encoding, lang), lang);
    if (written)
        tableStored_[hex] = table(hex);
    host_.reportFileWrite(path, written);
}

void SendList::takeOtherCopysLines(bool hex, const QStringList& onDisk) {
    QStringList fileLines;
    setTableLines(fileLines, onDisk);
    const auto disk = utf8Lines(fileLines);
    const auto current = utf8Lines(table(hex));
    const auto stored = utf8Lines(tableStored_[hex]);
    const QStringList before = table(hex);
    table(hex) = qtLines(terminal::MergeChangedLines(disk, stored, current));
    // What this copy holds of the file now: the file's lines, but for those changed here, which
    // the file does not hold until they are written.
    tableStored_[hex] = qtLines(terminal::MergeChangedLines(disk, current, stored));
    const QScopedValueRollback showing(showingOtherCopysLines_, true);
    const int rows = terminal::ClampRowCount(rowCount_);
    for (int row = 0; row < rows; ++row) {
        const QString line = table(hex).value(row);
        if (line == before.value(row))
            continue;
        if (pending(row)) {
            RowContent& content = pendingRows_[std::size_t(row)];
            if (TXCheckBox::RowValueChecked(content.type) == hex)
                content.text = line;
        } else if (rowEdits_[row] && rowTypeBoxes_[row] &&
                   rowTypeBoxes_[row]->GetChecked() == hex) {
            rowEdits_[row]->setText(line);
        }
    }
}

void SendList::writeSettings() {
    if (batches_ > 0)
        settingsSaveHeld_ = true;
    else
        settings_.save(settings::SaveTrigger::RowTypeChanged);
}

void SendList::closeBatch() {
    const bool asc = std::exchange(ascSaveHeld_, false);
    const bool hex = std::exchange(hexSaveHeld_, false);
    const bool settings = std::exchange(settingsSaveHeld_, false);
    if (asc)
        saveTable(false);
    if (hex)
        saveTable(true);
    if (settings)
        writeSettings();
}

void SendList::rebuildRows() {
    const int rows = rowCount_;
    destroyRows(rows);
    createRows(rows);
    loadTables();
    placeStringHeader();
}

void SendList::placeStringHeader() {
    const QLayout* header = c_.header->layout();
    const int laidOutAt =
        header->contentsMargins().left() + c_.typeHeader->sizeHint().width() + header->spacing();
    const int wanted = (host_.listPanelWidth() - 250) / 2;
    c_.stringHeader->setIndent(std::max(0, wanted - laidOutAt));
}

void SendList::rowEdited(int row) {
    QLineEdit* edit = rowEdit(row);
    TXCheckBox* box = rowTypeBox(row);
    if (!edit || !box || showingOtherCopysLines_)
        return;
    tableLineEdited(row, box->GetChecked(), edit->text());
}

void SendList::tableLineEdited(int row, bool hex, const QString& text) {
    if (!fileExists(terminal::kAscTableFileName) || !fileExists(terminal::kHexTableFileName)) {
        saveTable(false);
        return;
    }
    setTableLine(table(hex), row, text);
    saveTable(hex);
}

void SendList::rowTypeChanged(int row) {
    TXCheckBox* box = rowTypeBox(row);
    if (!box)
        return;
    rowTypes_[std::size_t(row)] = box->GetRowValue();
    if (QLineEdit* edit = rowEdit(row);
        edit && fileExists(terminal::kAscTableFileName) && fileExists(terminal::kHexTableFileName))
        edit->setText(table(box->GetChecked()).value(row));
    writeSettings();
}

void SendList::stepAllRowTypes() {
    RowTypeCycleState = (RowTypeCycleState + 1) % 3;
    // State 1 makes every row HEX, 2 not sent, 0 text: the state is the row type.
    const int rowType = RowTypeCycleState;
    const SaveBatch batch(*this);
    buildAllRows();
    const int rows = terminal::ClampRowCount(rowCount_);
    for (int row = 0; row < rows; ++row)
        if (rowTypeBoxes_[row])
            rowTypeBoxes_[row]->SetRowValue(rowType);
}

void SendList::sendRow(int row) {
    QLineEdit* edit = rowEdit(row);
    TXCheckBox* box = rowTypeBox(row);
    if (!edit || !box)
        return;
    session_.openChosen();
    mainString_.sendText(edit->text(), box->GetChecked(), c_.crlfBox->isChecked());
}

void SendList::editNote(int row) {
    const std::string stored = Notes.value(row).toStdString();
    QWidget* window = host_.noteDialogParent();
    auto* dialog = new NoteDialog(row, qtText(terminal::EditedNote(stored)), window);
    if (notesEncoding_ == TextFileEncoding::Ansi)
        new CodePageEntry(dialog->noteEdit, host_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    connect(dialog, &NoteDialog::noteAccepted, this, &SendList::storeNote);
    dialog->move(window->x() + window->width() / 5, window->y() + window->height() / 3);
    noteDialog_ = dialog;
    dialog->show();
}

void SendList::storeNote(int row, const QString& note) {
    const int lang = host_.uiLanguage();
    const QString notesPath = filePath(terminal::kNotesFileName);
    auto notesFile = readListFile(notesPath, lang);
    if (!notesFile) {
        // The note is not taken: written alone, it would replace the notes the file holds.
        if (!notesFile.error().missing)
            host_.showStatus(StatusPanel::State, unreadFileText(terminal::kNotesNotRead, notesPath,
                                                                notesFile.error(), lang));
        return;
    }
    const int n = row + 1;
    QString stored = qtText(terminal::NoteWithoutBreaks(note.toStdString()));
    QLineEdit* edit = rowEdit(row);
    if (!stored.isEmpty()) {
        if (edit)
            edit->setToolTip(stored);
        if (QPushButton* button = rowSendButton(row))
            button->setText(qtText(terminal::rowButtonCaption(n, stored.toStdString())));
    } else {
        if (edit)
            edit->setToolTip(qtText(terminal::rowHintAfterEmptyNote(n)));
        stored = qtText(terminal::kEmptyNote);
    }
    std::vector<std::string>& lines = notesFile->lines;
    terminal::PadLines(lines, std::max(terminal::ClampRowCount(rowCount_), n));
    lines[std::size_t(row)] = stored.toStdString();
    Notes = qtLines(lines);
    notesEncoding_ = notesFile->encoding;
    // Written whatever the command line and the start-up countdown say: the user asked for it.
    host_.reportFileWrite(
        notesPath, writeFileAtomically(notesPath,
                                       encodeTextFile(qtText(terminal::StoredFileText(lines)),
                                                      notesFile->encoding, lang),
                                       lang));
}

void SendList::focusRows() {
    c_.rowArea->setFocus(Qt::MouseFocusReason);
}

void SendList::scrollUp() {
    QScrollBar* bar = c_.rowArea->verticalScrollBar();
    bar->setValue(std::max(0, bar->value() - kWheelStep));
}

void SendList::scrollDown() {
    QScrollBar* bar = c_.rowArea->verticalScrollBar();
    bar->setValue(bar->value() + kWheelStep);
}

bool SendList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == c_.typeHeader) {
            stepAllRowTypes();
            return true;
        }
        const auto edit = std::find(rowEdits_.begin(), rowEdits_.end(), watched);
        if (edit != rowEdits_.end())
            editNote(int(edit - rowEdits_.begin()));
        return false;
    }
    if (watched == c_.rowArea->viewport()) {
        if (event->type() == QEvent::Resize)
            buildRowsInView();
        if (event->type() == QEvent::Wheel) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta > 0)
                scrollUp();
            else if (delta < 0)
                scrollDown();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            focusRows();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace travik
