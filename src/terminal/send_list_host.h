#pragma once

#include "core/common/expected.h"
#include "terminal/terminal_host.h"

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
};

// What the send list needs of the main window beyond the terminal's common part.
class SendListHost : public virtual TerminalHost {
public:
    // The list files may be written: not while the settings file is read at start. A list file
    // made anew with its defaults makes them writable at once.
    virtual bool configReady() const = 0;
    virtual void setConfigReady() = 0;
    // The width of the list's panel, which places the string header.
    virtual int listPanelWidth() const = 0;
    // A list file was written, or not: a failure is told on the state panel.
    virtual void reportFileWrite(const QString& path, const Expected<qint64, QString>& written) = 0;
    // The window the note dialog belongs to and is placed over.
    virtual QWidget* noteDialogParent() = 0;

protected:
    ~SendListHost() = default;
};

} // namespace travik
