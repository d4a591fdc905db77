#pragma once

#include "core/common/expected.h"
#include "terminal/terminal_host.h"

#include <QString>

class QWidget;

namespace travik {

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
