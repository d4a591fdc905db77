#pragma once

#include "core/terminal/send_list.h"
#include "platform/code_page.h"
#include "terminal/send_list_host.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <optional>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace travik {

class NoteDialog;
class TXCheckBox;

// The send list of the main window: its rows (type box, edit, send button) inside ScrollBox1,
// their texts in the two tables (Memo1 ASC, Memo2 HEX) and their three files, the notes, and
// the cyclic send on Timer4. The main window's handlers forward here; the rest of the window
// it reaches through its host.
class SendList : public QObject {
    Q_OBJECT
public:
    SendList(const SendListControls& controls, SendListHost& host);
    ~SendList() override;

    // Rows and their files.
    void CreateListRows(int rowCount);
    void DestroyListRows(int rowCount);
    void LoadStringTables();
    void SaveStringTable(bool hex);
    void ButtonM110Click();
    // The string header over the rows' edits, (ListPanelWidth - 250) / 2 from the header's left,
    // or right after the type header when the list is too narrow for that.
    void PlaceStringHeader();
    void Label7DblClick();
    void RowEditChange(int row);
    void RowEditDblClick(int row);
    void NoteOkClick(int row, const QString& note);
    void RowTypeBoxClick(int row);
    void RowSendButtonClick(int row);
    void ScrollBox1Click();
    void ScrollBox1MouseWheelUp();
    void ScrollBox1MouseWheelDown();

    // Cyclic send.
    void BuildSendQueue();
    void ButtonM107Click();
    void CheckBox_Strings_001Click();
    void CheckBox_Strings_002Click();
    void Edit_Strings_TimerChange();
    void Timer4Timer();
    // The port went away under a running send: it stops as a failed write stops it.
    void PortLost();

    // A null slot means the row's control does not exist.
    std::array<QLineEdit*, terminal::kMaxListRows> RowEdits{};
    std::array<QPushButton*, terminal::kMaxListRows> RowSendButtons{};
    std::array<TXCheckBox*, terminal::kMaxListRows> RowTypeBoxes{};
    terminal::SendQueue SendQueue;
    // The next all-rows type change of the type header: 0 HEX, 1 not sent, 2 text.
    int RowTypeCycleState = 0;
    // The rows' notes as last loaded or stored, line i for row i.
    QStringList Notes;
    // The tables of the rows' texts, line i for row i: ASC (text rows) and HEX. Like the memos
    // they were designed as, an empty table is one empty line.
    QStringList Memo1{QString()};
    QStringList Memo2{QString()};
    // The note dialog while it is open.
    NoteDialog* noteDialog() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Saves asked for while a batch is open are made once, when the last batch closes; the
    // files come out as they would have after each save.
    class SaveBatch;
    void closeBatch();

    void createRow(int row);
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
    QWidget* rows_ = nullptr;
    QGridLayout* grid_ = nullptr;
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
