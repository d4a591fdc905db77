#pragma once

#include "core/common/expected.h"
#include "core/settings/save_gates.h"
#include "core/terminal/send_list.h"
#include "terminal/send_pipeline.h"
#include "terminal/terminal_host.h"

#include <QMessageBox>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class QWidget;

namespace travik {

// The main window's controls of the multi-string panel, which the send list runs.
struct SendListControls {
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Panel4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label100 = nullptr;
    QTimer* Timer4 = nullptr;
    QPushButton* ButtonM107 = nullptr;
    QCheckBox* CheckBox_Strings_001 = nullptr;
    QCheckBox* CheckBox_Strings_002 = nullptr;
    QLineEdit* Edit_Strings_Timer = nullptr;
};

// What the send list needs of the main window beyond its own controls: the settings it shares,
// the port, the sends and the user.
class SendListHost : public virtual TerminalHost {
public:
    virtual QString dataDirectory() const = 0;
    // Started with a project file: the list files are not written at start.
    virtual bool commandLineMode() const = 0;
    virtual int rowCount() const = 0;
    virtual int rowType(int row) const = 0;
    virtual void setRowType(int row, int type) = 0;
    virtual int listCycleLimit() const = 0;
    virtual int listPanelWidth() const = 0;
    // The list files may be written: not while the settings file is read at start.
    virtual bool configReady() const = 0;
    virtual void setConfigReady() = 0;

    // A row's send button: the row's text as the main string is sent.
    virtual void sendRow(QLineEdit* edit, bool hex, bool crlf) = 0;
    virtual ListSendResult sendListEntry(const terminal::SendQueueEntry& entry, bool crlf) = 0;

    virtual void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) = 0;
    // The window the note dialog belongs to and is placed over.
    virtual QWidget* noteDialogParent() = 0;

protected:
    ~SendListHost() = default;
};

} // namespace travik
