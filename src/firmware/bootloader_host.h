#pragma once

#include "core/common/expected.h"
#include "core/terminal/crc_kind.h"
#include "platform/serial_port.h"

#include <QByteArray>
#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace travik::firmware {

// What the firmware download sees of the main window: its boxes, the open dialog, the views,
// the status panels, the port and rate it chooses, and the file transfer that sends the image.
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

    // The receive views: emptied, and a line added as received bytes.
    virtual void clearViews() = 0;
    virtual void appendToViews(const QByteArray& bytes) = 0;
    virtual void showInfo(const QString& text) = 0;
    virtual void showCrc(const QString& text) = 0;
    virtual void recordCrc32(std::uint32_t value) = 0;

    // The port: chosen in the list as the user would, or named for the next open; the rate
    // chosen by its ordinal in the rate list, and the rate the port has.
    virtual void choosePort(const QString& port) = 0;
    virtual void setCurrentPortName(const QString& port) = 0;
    virtual void setLinePort(const QString& port) = 0;
    virtual Expected<void, SerialError> selectBaudRate(int ordinal) = 0;
    virtual QString baudText() const = 0;

    // The file transfer: the file loaded before is dropped; a YModem send waiting for a file
    // ends; an image becomes the file to send (the bytes as the send buffer holds them), a check
    // value is stored after it (where it is not sent); it is sent under the name (false when the
    // send did not start).
    virtual void unloadFile() = 0;
    virtual void dropYModemSend() = 0;
    virtual std::span<const std::uint8_t> loadImage(std::span<const std::uint8_t> bytes) = 0;
    virtual void storeCheck(terminal::CrcValue check) = 0;
    virtual bool sendImage(const QString& path, const QString& name) = 0;

    // Opens the port as its button does, unless it is open already.
    virtual void openPort() = 0;
    // The bootloader-tool mode has ended: the program closes once the current event is done.
    virtual void closeProgram() = 0;
};

} // namespace travik::firmware
