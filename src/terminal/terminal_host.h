#pragma once

#include "core/settings/save_gates.h"

#include <QMessageBox>
#include <QString>

namespace travik {

// The status panels the terminal writes on.
enum class TerminalPanel { State, Sent, Received, Count, Info, Crc, LineError };

// What every part of the terminal needs of the main window: its language, its status panels,
// its boxes, its settings file and the port as the open button opens it.
class TerminalHost {
public:
    virtual int uiLanguage() const = 0;
    virtual void showStatus(TerminalPanel panel, const QString& text) = 0;
    // A box a quarter across and half down the window; the button pressed.
    virtual QMessageBox::StandardButton ask(const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    virtual void saveSettings(settings::SaveTrigger trigger) = 0;
    virtual bool portOpen() const = 0;
    // Opens (or closes) the port as the open button does.
    virtual void openPort() = 0;
    // A send about to start on an empty receive buffer starts on empty views.
    virtual void clearViewsWhenNothingReceived() = 0;

protected:
    ~TerminalHost() = default;
};

} // namespace travik
