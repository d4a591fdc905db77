#pragma once

#include "core/firmware/load_result.h"
#include "firmware/bootloader_host.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string_view>

namespace travik {

// The download of a firmware image to the S32K1xx serial bootloader: the project file that
// names the image and the port, the check of the image's start, the copy into the file send
// buffer, and the bootloader-tool mode in which a project file on the command line is
// downloaded at once and the program ends with the outcome.
class BootloaderDownload {
public:
    // projectArgument: the command line's project file for the bootloader-tool mode.
    BootloaderDownload(std::unique_ptr<firmware::BootloaderHost> host, QString projectArgument);

    // First step: reads a chosen project file for its image and its port.
    void OpenRblFile1ForAnalysisClick();
    // Second step: loads the project's image and, when it starts at the application address,
    // sends it.
    void ISPMotFromRblClick();
    // Loads a chosen image and sends it without a project file or an address check.
    void OpenSendMotFile1Click();
    // The bootloader-tool mode, the last step of the start. A project error ends the program
    // with status 1 once its message has been closed.
    void RunToolMode();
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
    const QString& RblImagePath() const { return rblImagePath_; }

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

    // Starting: the mode reads its project and image, and may show boxes.
    enum class ToolMode { Off, Starting, Running, Ended };

    std::unique_ptr<firmware::BootloaderHost> host_;
    QString projectArgument_;
    QString rblImagePath_;
    QString projectFolder_; // where the first step's dialog opens
    ToolMode toolMode_ = ToolMode::Off;
    bool downloadStarted_ = false; // a YModem send of the image was started
    bool portOpenHeld_ = false;    // the start-up countdown ran out while the mode was starting
    bool toolDownloadCompleted_ = false;
};

} // namespace travik
