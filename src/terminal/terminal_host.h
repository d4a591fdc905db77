#pragma once

#include "terminal/status_panel.h"

#include <QMessageBox>
#include <QString>

namespace travik {

// What every part of the terminal needs of the main window: its language, its status panels
// and its boxes.
class TerminalHost {
public:
    virtual int uiLanguage() const = 0;
    virtual void showStatus(StatusPanel panel, const QString& text) = 0;
    // A box a quarter across and half down the window; the button pressed.
    virtual QMessageBox::StandardButton ask(const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;

protected:
    ~TerminalHost() = default;
};

} // namespace travik
