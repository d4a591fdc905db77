#pragma once

#include "core/common/expected.h"
#include "core/terminal/crc_kind.h"
#include "platform/serial_port.h"

#include <QByteArrayView>
#include <QMessageBox>
#include <QString>
#include <cstdint>
#include <optional>

class QPoint;

namespace travik::transfer {

// The status panels a transfer writes.
enum class StatusField { State, Sent, Count, Info, Crc };

// What a file transfer sees of the main window: its status panels, boxes and file dialogs, the
// port it runs on, the views that pause while it runs and the send counters it shares with the
// other sends.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    virtual int uiLanguage() const = 0;
    virtual void setStatus(StatusField field, const QString& text) = 0;
    virtual QString status(StatusField field) const = 0;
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

    // The port: chosen in the list, open, opened as the open button opens it (false, said in a
    // box, when it would not open), and closed because a transfer has ended with it.
    virtual bool portChosen() const = 0;
    virtual bool portOpen() const = 0;
    virtual bool openPort() = 0;
    virtual void closePort() = 0;
    // The open button's click: opens a closed port.
    virtual void clickOpenButton() = 0;
    virtual void setOpenButtonCaption(const QString& caption) = 0;
    // The RTS, DTR and break settings of the window applied to the open line.
    virtual void applyModemLines() = 0;
    // A write failed: the port is closed as lost, with the Chinese texts.
    virtual void portWriteFailed() = 0;
    virtual SerialPort& line() = 0;
    virtual LineSettings lineSettings() const = 0;
    virtual Expected<void, SerialError> write(QByteArrayView bytes) = 0;

    // The views and the receive buffer: emptied as the clear button does, the received bytes
    // alone dropped, the views paused while a transfer owns the reception.
    virtual void clearViews() = 0;
    virtual void dropReceived() = 0;
    // The last byte received is the YModem receiver's request for a file.
    virtual bool receiverAskedForFile() const = 0;
    virtual void suspendViews(bool suspended) = 0;
    // A transfer ends the timed send of the main string.
    virtual void stopTimedSend() = 0;

    // The sent-bytes counter that all sends share.
    virtual std::uint32_t bytesSent() const = 0;
    virtual void setBytesSent(std::uint32_t bytes) = 0;
    // The CRC shown on its panel: the kind appended to a raw send (none when no CRC is
    // appended), the last value computed, and its panel refreshed.
    virtual std::optional<terminal::CrcKind> appendedCrcKind() const = 0;
    virtual void recordCrc(terminal::CrcValue crc) = 0;
    virtual void showLastCrc() = 0;
    // The CRC-32 of a loaded file on its panel, whatever CRC the window appends.
    virtual void showFileCrc32(terminal::CrcValue crc) = 0;

    // The send time that the main string's timed send shares: started now, and read.
    virtual void startSendTime() = 0;
    virtual std::int64_t sendElapsed() = 0;
};

} // namespace travik::transfer
