#pragma once

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <optional>

namespace travik::firmware {

// What the firmware download sees of the main window: its language, its boxes, the open
// dialog, the information panel it writes, and the program's close.
class BootloaderHost {
public:
    virtual ~BootloaderHost() = default;

    virtual int uiLanguage() const = 0;
    // A modal box a quarter across and half down the main window; the button pressed.
    virtual QMessageBox::StandardButton ask(const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;
    // A box with its top left corner this far from the main window's.
    virtual void tellAt(const QString& text, QPoint fromWindowCorner) = 0;

    // The open dialog, which keeps its folder and file name between uses: where it opens next,
    // and the file chosen with the filter (none when the user cancels).
    virtual void prepareOpenDialog(const QString& folder, const QString& fileName) = 0;
    virtual std::optional<QString> chooseFileToOpen(const QString& filter) = 0;

    // The information panel.
    virtual void showInfo(const QString& text) = 0;

    // The bootloader-tool mode has ended: the program closes once the current event is done.
    virtual void closeProgram() = 0;
};

} // namespace travik::firmware
