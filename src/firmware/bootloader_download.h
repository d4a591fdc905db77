#pragma once

#include "core/firmware/load_result.h"
#include "firmware/bootloader_host.h"
#include "transfer/file_transfer.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace travik {

// The download of a firmware image to the S32K1xx serial bootloader: the project file that
// names the image and the port, the check of the image's start, the copy into the file send
// buffer, and the bootloader-tool mode in which a project file on the command line is
// downloaded at once and the program ends with the outcome.
class BootloaderDownload {
public:
    // projectArgument: the command line's project file for the bootloader-tool mode.
    // The transfer sends the image and says when its send has ended; of the terminal, the
    // session opens the line, the port panel and the line take the project's port and rate, the
    // reception's views show the project, and the send pipeline keeps and shows the image's CRC.
    BootloaderDownload(transfer::FileTransfer& transfer, transfer::TransferTerminal terminal,
                       std::unique_ptr<firmware::BootloaderHost> host, QString projectArgument);
    ~BootloaderDownload();
    BootloaderDownload(const BootloaderDownload&) = delete;
    BootloaderDownload& operator=(const BootloaderDownload&) = delete;

    // First step: reads a chosen project file for its image and its port.
    void chooseProject();
    // Second step: loads the project's image and, when it starts at the application address,
    // sends it.
    void downloadProjectImage();
    // Loads a chosen image and sends it without a project file or an address check.
    void chooseAndSendImage();
    // The bootloader-tool mode, the last step of the start. A project error ends the program
    // with status 1 once its message has been closed.
    void runToolMode();
    // The start-up countdown opens the port in the bootloader-tool mode. The port serves the
    // download only: while a box of the mode is open it waits for the box to close, so that a
    // failure to open never covers the box, and it stays closed when no download was started.
    void openPortAfterStart();

    // The YModem sender has ended, completed or not: in the bootloader-tool mode the program
    // then closes with the outcome.
    void sendEnded(bool completed);
    // The program runs in the bootloader-tool mode, whether its download has ended or not.
    bool toolMode() const { return toolMode_ != ToolMode::Off; }
    bool toolModeEnded() const { return toolMode_ == ToolMode::Ended; }

    // The image path the second step sends; empty until a project or an image was chosen.
    const QString& imagePath() const { return imagePath_; }

    // What the program ends with: in the bootloader-tool mode 0 only after a completed
    // download, so that the toolbox that started it can tell; otherwise 0.
    int exitStatus() const;

private:
    // Runs the open dialog with the filter; the chosen file when it exists, else none (a file
    // that is not there is said on the status bar).
    std::optional<QString> chooseFile(std::string_view filter);
    // Reads the project file; false, with a message, when it cannot be read.
    std::optional<QByteArray> readProject(const QString& path);
    // Takes the project's image path and port; gives the problems found, one a line.
    QStringList takeProject(const QByteArray& bytes, bool toolMode);
    // Loads the image file; shows the load's error when it fails.
    firmware::ImageResult loadImage(const QString& path);
    // Asks whether an image that loaded with warnings is sent; true without warnings.
    bool sendDespiteWarnings(const QString& path, const firmware::LoadedImage& loaded);
    // Sends the file send buffer under the path's file name.
    void send(const QString& path);
    void showBox(const QString& text);
    // The rate the line has, for the words about a project's rate it did not take.
    std::string baudInForce() const;

    // Starting: the mode reads its project and image, and may show boxes.
    enum class ToolMode { Off, Starting, Running, Ended };

    transfer::FileTransfer& transfer_;
    transfer::TransferTerminal t_;
    std::unique_ptr<firmware::BootloaderHost> host_;
    QMetaObject::Connection sendEnded_;
    QString projectArgument_;
    QString imagePath_;
    QString projectFolder_; // where the first step's dialog opens
    ToolMode toolMode_ = ToolMode::Off;
    bool downloadStarted_ = false; // a YModem send of the image was started
    bool portOpenHeld_ = false;    // the start-up countdown ran out while the mode was starting
    bool toolDownloadCompleted_ = false;
};

} // namespace travik
