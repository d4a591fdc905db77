#pragma once

#include "terminal/status_panel.h"

#include <QMessageBox>
#include <QString>
#include <optional>

class QPoint;

namespace travik::transfer {

// What a file transfer sees of the main window: its language, status panels, boxes, file
// dialogs, the place it stands and the caption of its open button.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    virtual int uiLanguage() const = 0;
    virtual void setStatus(StatusPanel panel, const QString& text) = 0;
    virtual QString status(StatusPanel panel) const = 0;
    // A modal box a quarter across and half down the main window; the button pressed.
    virtual QMessageBox::StandardButton ask(const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    // The plain notice box with its own caption.
    virtual void notice(const QString& text, const QString& caption) = 0;
    // The open and the save dialog; none when the user cancels.
    virtual std::optional<QString> chooseFileToOpen(const QString& filter) = 0;
    virtual std::optional<QString> chooseFileToSave(const QString& proposedName) = 0;
    // Where the main window stands: the progress window is placed from it.
    virtual QPoint windowTopLeft() const = 0;
    // The port opened by a receiver that found it closed: the open button says so.
    virtual void setOpenButtonCaption(const QString& caption) = 0;
};

} // namespace travik::transfer
