#include "firmware/bootloader_download.h"

#include "core/firmware/bootloader_check.h"
#include "core/firmware/bootloader_texts.h"
#include "core/firmware/image_loader.h"
#include "core/firmware/project_file.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/line_settings.h"
#include "platform/bounded_lines.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "platform/qt_text.h"
#include "terminal/port_panel.h"
#include "terminal/port_session.h"
#include "terminal/reception.h"
#include "terminal/send_pipeline.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <utility>

namespace travik {

namespace {

using namespace firmware;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

BootloaderDownload::BootloaderDownload(transfer::FileTransfer& transfer,
                                       transfer::TransferTerminal terminal,
                                       std::unique_ptr<BootloaderHost> host,
                                       QString projectArgument)
    : transfer_(transfer), t_(terminal), host_(std::move(host)),
      sendEnded_(QObject::connect(&transfer_, &transfer::FileTransfer::yModemSendEnded,
                                  [this](bool completed) { sendEnded(completed); })),
      projectArgument_(std::move(projectArgument)) {}

BootloaderDownload::~BootloaderDownload() {
    QObject::disconnect(sendEnded_);
}

int BootloaderDownload::exitStatus() const {
    return toolMode() && !toolDownloadCompleted_ ? 1 : 0;
}

void BootloaderDownload::showBox(const QString& text) {
    host_->ask(text, QMessageBox::Ok);
}

std::string BootloaderDownload::baudInForce() const {
    return QString::number(t_.port.lineSettings().baudRate).toStdString();
}

std::optional<QByteArray> BootloaderDownload::readProject(const QString& path) {
    // A FIFO or a device would block the window or be consumed by reading it, and a file of
    // any size is read only up to the image line.
    auto bytes = readBoundedLines(path, ProjectFileLimits());
    if (bytes)
        return std::move(*bytes);
    const LinesReadFailure& failure = bytes.error();
    const int lang = host_->uiLanguage();
    const std::string reason = failure.kind == LinesReadFailure::Open
                                   ? failure.open.reason.in(lang)
                                   : LinesReadReason(failure, lang);
    showBox(qtText(ProjectUnreadableText(path.toStdString(), reason, lang)));
    return std::nullopt;
}

QStringList BootloaderDownload::takeProject(const QByteArray& bytes, bool toolMode) {
    const ProjectFile project = ReadProjectFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const auto decode = [&](const std::string& text) {
        return project.utf8 ? QString::fromStdString(text)
                            : decodeAnsi(QByteArray::fromStdString(text), host_->uiLanguage());
    };
    // The views show the project's image and rate as the text they would show received.
    const auto showLine = [&](const QString& line) {
        t_.reception.showInViews(encodeAnsi(line + QStringLiteral("\r\n"), host_->uiLanguage()));
    };

    QStringList problems;
    if (project.imagePath) {
        imagePath_ = decode(*project.imagePath);
        if (!toolMode) {
            t_.reception.clearViews();
            showLine(imagePath_);
        }
    } else {
        problems << qtText(ProjectProblemText(project.imagePath.error(), host_->uiLanguage()));
    }

    if (!project.serial) {
        problems << qtText(ProjectProblemText(project.serial.error(), host_->uiLanguage()));
        return problems;
    }
    const QString port = decode(project.serial->port);
    if (toolMode) {
        // The port as if chosen in the list: the remembered rate goes with it, until the
        // project's own rate below replaces it.
        t_.portPanel.choosePort(port);
    } else {
        t_.portPanel.setCurrentPortName(port);
    }
    if (const auto& baudText = project.serial->baudText) {
        if (const std::optional<int> ordinal = ProjectBaudOrdinal(*baudText)) {
            // The line runs at the project's rate from here to the end of the download: a
            // bootloader listens at no other.
            if (auto selected = t_.portPanel.selectBaudRate(*ordinal); !selected) {
                problems << qtText(
                    RateRefusedText(terminal::kBaudRates[std::size_t(*ordinal)],
                                    selected.error().in(host_->uiLanguage()).toStdString(),
                                    baudInForce(), host_->uiLanguage()));
            }
        } else {
            problems << qtText(UnknownBaudText(decode(*baudText).toStdString(), baudInForce(),
                                               host_->uiLanguage()));
        }
    }
    if (toolMode)
        return problems;
    t_.port.setPort(port);
    if (project.serial->baudText)
        showLine(decode(*project.serial->baudText));
    return problems;
}

std::optional<QString> BootloaderDownload::chooseFile(const std::string_view filter) {
    transfer_.unloadFile();
    if (const std::optional<QString> chosen = host_->chooseFileToOpen(qtText(filter))) {
        if (QFileInfo::exists(*chosen))
            return chosen;
        host_->showInfo(qtText(texts::kFileMissing));
    }
    transfer_.dropYModemSend();
    return std::nullopt;
}

void BootloaderDownload::chooseProject() {
    // The example lies in the toolbox's Windows folders: the dialog opens in the folder of the
    // project chosen last instead, or in the working folder.
    host_->prepareOpenDialog(projectFolder_, qtText(texts::kExampleProject));
    const std::optional<QString> path = chooseFile(texts::kRblFilter);
    if (!path)
        return;
    projectFolder_ = QFileInfo(*path).absolutePath();
    const std::optional<QByteArray> bytes = readProject(*path);
    if (!bytes)
        return;
    const QStringList problems = takeProject(*bytes, false);
    if (!problems.isEmpty())
        showBox(problems.join(QStringLiteral("\r\n")));
}

ImageResult BootloaderDownload::loadImage(const QString& path) {
    ImageResult load = LoadImageFile(LocalPath(path));
    if (!load) {
        // The converter's own texts go to standard output, as they always have.
        std::fwrite(load.error().output.data(), 1, load.error().output.size(), stdout);
        std::fflush(stdout);
        showBox(qtText(LoadFailedText(path.toStdString(), load.error(), host_->uiLanguage())));
    }
    return load;
}

bool BootloaderDownload::sendDespiteWarnings(const QString& path, const LoadedImage& loaded) {
    if (loaded.warnings.empty())
        return true;
    const QString question =
        qtText(LoadWarningsQuestion(path.toStdString(), loaded.warnings, host_->uiLanguage()));
    return host_->ask(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void BootloaderDownload::downloadProjectImage() {
    if (imagePath_.isEmpty())
        return;
    const ImageResult load = loadImage(imagePath_);
    switch (CheckForBootloader(load)) {
    case DownloadCheck::LoadFailed:
    case DownloadCheck::NothingToSend:
        return;
    case DownloadCheck::WrongStartAddress:
        host_->tellAt(qtText(texts::kWrongApplicationOffset), QPoint(380, 150));
        return;
    case DownloadCheck::Send:
        break;
    }
    if (!sendDespiteWarnings(imagePath_, *load))
        return;
    transfer_.loadImage(load->image.bytes());
    send(imagePath_);
}

void BootloaderDownload::send(const QString& path) {
    downloadStarted_ =
        transfer_.sendImage(path, QString::fromUtf8(ImageFileName(path.toUtf8().toStdString())));
}

void BootloaderDownload::chooseAndSendImage() {
    const std::optional<QString> chosen = chooseFile(texts::kImageFilter);
    if (!chosen)
        return;
    const QString& path = *chosen;
    const ImageResult load = loadImage(path);
    if (!load || load->image.empty() || !sendDespiteWarnings(path, *load))
        return;
    // The CRC stands after the image, outside the file size, so it is not sent.
    const terminal::CrcValue crc =
        terminal::computeCrc(terminal::CrcKind::Ieee32, transfer_.loadImage(load->image.bytes()));
    transfer_.storeCheck(crc);
    t_.pipeline.showFileCrc(crc);
    imagePath_ = path;
    send(path);
}

void BootloaderDownload::sendEnded(bool completed) {
    if (toolMode_ != ToolMode::Starting && toolMode_ != ToolMode::Running)
        return;
    toolMode_ = ToolMode::Ended;
    toolDownloadCompleted_ = completed;
    host_->closeProgram();
}

void BootloaderDownload::runToolMode() {
    toolMode_ = ToolMode::Starting;
    if (const std::optional<QByteArray> bytes = readProject(projectArgument_)) {
        const QStringList problems = takeProject(*bytes, true);
        if (problems.isEmpty())
            downloadProjectImage();
        else
            showBox(problems.join(QStringLiteral("\r\n")));
    }
    if (toolMode_ != ToolMode::Starting)
        return; // the send has ended already
    // Whatever kept the download from starting has been said in a box the user has closed by
    // now; the toolbox that started the program waits for its end and its status.
    if (!downloadStarted_) {
        sendEnded(false);
        return;
    }
    toolMode_ = ToolMode::Running;
    if (std::exchange(portOpenHeld_, false))
        t_.session.openChosen();
}

void BootloaderDownload::openPortAfterStart() {
    switch (toolMode_) {
    case ToolMode::Off:
    case ToolMode::Running:
        t_.session.openChosen();
        return;
    case ToolMode::Starting:
        portOpenHeld_ = true;
        return;
    case ToolMode::Ended:
        return;
    }
}

} // namespace travik
