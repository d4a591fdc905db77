#pragma once

#include "core/settings/save_gates.h"
#include "core/terminal/send_list.h"
#include "platform/code_page.h"
#include "terminal/send_list_host.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QTimer;

namespace travik {

class MainString;
class NoteDialog;
class PortSession;
class Reception;
class SendPipeline;
class TXCheckBox;

// The main window's controls of the multi-string panel, which the send list runs.
struct SendListControls {
    // Where the rows are laid out, one under the other.
    QScrollArea* rowArea = nullptr;
    // The header over the rows: the type column's, whose double click sets every row's type,
    // and the string column's.
    QWidget* header = nullptr;
    QLabel* typeHeader = nullptr;
    QLabel* stringHeader = nullptr;
    QTimer* cycleTimer = nullptr;
    QPushButton* cycleButton = nullptr;
    // Checked, the cycle runs; unchecked, it pauses.
    QCheckBox* runBox = nullptr;
    QCheckBox* crlfBox = nullptr;
    QLineEdit* intervalEdit = nullptr;
    // "Auto Wrap", kept in the settings; it pauses or resumes the cycle as the run box does.
    QCheckBox* autoWrapBox = nullptr;
};

// Where the send list keeps its files, and whether it may write them at start: started with a
// project file, the list files are not written then.
struct SendListFiles {
    QString directory;
    bool commandLineMode = false;
};

// The send list of the main window: its rows (type box, edit, send button), their texts in the
// two tables (text rows, HEX rows) and their three files, the notes, and the cyclic send. A
// row's send goes as the main string's does, on a port opened first when it is closed; the
// cycle's through the send pipeline. The row count, the rows' types and the cycle limit, which
// the settings file keeps, are kept here.
class SendList : public QObject {
    Q_OBJECT
public:
    SendList(const SendListControls& controls, SendListHost& host,
             settings::SettingsSaver& settings, PortSession& session, SendPipeline& pipeline,
             MainString& mainString, Reception& reception, SendListFiles files);
    ~SendList() override;

    // Rows and their files.
    void createRows(int rowCount);
    // As createRows, but of the rows only those the list may show at its present height are
    // built now; the others after the list is first painted, a few at a time between events, or
    // as soon as something reaches one of them. The list is as high as all its rows from the
    // start, and they are built in order.
    void createRowsShownFirst(int rowCount);
    void destroyRows(int rowCount);
    void loadTables();
    void saveTable(bool hex);
    // The rows built again, from the files as they are now.
    void rebuildRows();
    // The string header over the rows' edits, (ListPanelWidth - 250) / 2 from the header's left,
    // or right after the type header when the list is too narrow for that.
    void placeStringHeader();
    // The type header's double click: every row takes the next type, HEX, not sent, text.
    void stepAllRowTypes();
    void rowEdited(int row);
    void editNote(int row);
    void storeNote(int row, const QString& note);
    void rowTypeChanged(int row);
    void sendRow(int row);
    void focusRows();
    void scrollUp();
    void scrollDown();

    // Cyclic send.
    void buildSendQueue();
    // The cycle button: a running cycle stops, a stopped one starts on a port opened first.
    void startOrStopCycle();
    // The run box changed: the cycle pauses or goes on.
    void pauseOrResumeCycle();
    void crlfToggled();
    // The cycle timer takes the interval of the edit's text; edited, the interval is also saved.
    void applyInterval();
    void intervalEdited();
    void sendNext();
    // The port went away under a running send: it stops as a failed write stops it.
    void stopOnLostLine();

    // The rows the list has, each row's type (text, HEX, not sent), and how many cycles a
    // cyclic send runs (0 without end), as the settings file keeps them.
    int rowCount() const { return rowCount_; }
    void setRowCount(int rowCount) { rowCount_ = rowCount; }
    const std::array<int, terminal::kMaxListRows>& rowTypes() const { return rowTypes_; }
    void setRowTypes(const std::array<int, terminal::kMaxListRows>& types) { rowTypes_ = types; }
    int cycleLimit() const { return cycleLimit_; }
    void setCycleLimit(int limit) { cycleLimit_ = limit; }
    // The boxes and the interval the settings file keeps: set here, each behaves as if the user
    // changed it.
    bool appendsCrLf() const;
    void setAppendsCrLf(bool crlf);
    bool autoWrap() const;
    void setAutoWrap(bool wrap);
    QString intervalText() const;
    void setIntervalText(const QString& text);

    // A row's controls, null when the list has no such row. A row the list has but has not
    // built yet is built first, with the rows before it.
    QLineEdit* rowEdit(int row);
    QPushButton* rowSendButton(int row);
    TXCheckBox* rowTypeBox(int row);

    terminal::SendQueue SendQueue;
    // The next all-rows type change of the type header: 0 HEX, 1 not sent, 2 text.
    int RowTypeCycleState = 0;
    // The rows' notes as last loaded or stored, line i for row i.
    QStringList Notes;
    // The tables of the rows' texts, line i for row i: text rows and HEX rows. Like the memos
    // they were designed as, an empty table is one empty line.
    QStringList textRows{QString()};
    QStringList hexRows{QString()};
    // The note dialog while it is open.
    NoteDialog* noteDialog() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Saves asked for while a batch is open are made once, when the last batch closes; the
    // files come out as they would have after each save.
    class SaveBatch;
    void closeBatch();

    // What a row is built from: its edit's text, its note, its button's caption and its type,
    // and, for a row built later, the height it will take in the list.
    struct RowContent {
        QString text;
        QString note;
        QString caption;
        int type = 0;
        int height = 0;
    };
    RowContent contentNow(int row) const;
    void readNotes();
    void createRows(int rowCount, int builtNow);
    void createRow(int row, const RowContent& content);

    // Rows waiting to be built: from nextPendingRow_ up to the end of pendingRows_.
    bool pending(int row) const;
    // Keeps the room of the rows from `first` to `end`, which are built later.
    void holdRows(int first, int end);
    // Builds the waiting rows before `end`.
    void buildPendingRows(int end);
    void buildAllRows();
    void buildNextSlice();
    void dropPendingRows();
    // How many rows may show in the list's view as it is scrolled and sized now.
    int rowsReachingView() const;
    // The rows the view may show are built before it shows them.
    void buildRowsInView();

    // What a change of a row's text sets off: its table takes the line and is saved.
    void tableLineEdited(int row, bool hex, const QString& text);
    // Takes into the table the lines of its file that another copy of the program changed since
    // this one last read or wrote it, keeping the lines this one changed since, and shows them in
    // the rows of that table.
    void takeOtherCopysLines(bool hex, const QStringList& onDisk);
    QString filePath(std::string_view name) const;
    bool fileExists(std::string_view name) const;
    QStringList& table(bool hex);
    void writeSettings();
    void startCycle();

    SendListControls c_;
    SendListHost& host_;
    settings::SettingsSaver& settings_;
    PortSession& session_;
    SendPipeline& pipeline_;
    MainString& mainString_;
    Reception& reception_;
    SendListFiles files_;
    int rowCount_ = 0;
    std::array<int, terminal::kMaxListRows> rowTypes_{};
    int cycleLimit_ = 0;
    QWidget* rows_ = nullptr;
    QGridLayout* grid_ = nullptr;
    // A null slot means the row's control does not exist.
    std::array<QLineEdit*, terminal::kMaxListRows> rowEdits_{};
    std::array<QPushButton*, terminal::kMaxListRows> rowSendButtons_{};
    std::array<TXCheckBox*, terminal::kMaxListRows> rowTypeBoxes_{};
    // The rows not built yet, indexed by row (those before nextPendingRow_ are built), and the
    // room they take below the built ones until they are.
    std::vector<RowContent> pendingRows_;
    int nextPendingRow_ = 0;
    QSpacerItem* pendingRoom_ = nullptr;
    int pendingHeight_ = 0;
    QPointer<NoteDialog> noteDialog_;
    int batches_ = 0;
    // A table file that is there but could not be read is never written over, the texts it
    // holds being the user's: what the state panel said of it, said again at each save left out.
    std::array<std::optional<QString>, 2> tableUnread_;
    // Each table as this copy last read its file or wrote it: a line that differs from it in the
    // table was changed here since, any other line may be taken from the file as it stands.
    std::array<QStringList, 2> tableStored_;
    // How the notes file was written when last read: in the code page, a note takes no
    // character the code page cannot hold.
    TextFileEncoding notesEncoding_ = TextFileEncoding::Ansi;
    // Rows being shown lines another copy wrote: they store nothing back.
    bool showingOtherCopysLines_ = false;
    bool ascSaveHeld_ = false;
    bool hexSaveHeld_ = false;
    bool settingsSaveHeld_ = false;
};

} // namespace travik
