#include "firmware/bootloader_download.h"

#include "app/form1.h"
#include "app/qt_bytes.h"
#include "app/qt_text.h"
#include "app/status_bar.h"
#include "core/firmware/bootloader_check.h"
#include "core/firmware/bootloader_texts.h"
#include "core/firmware/image_loader.h"
#include "core/firmware/project_file.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/line_settings.h"
#include "platform/code_page.h"
#include "platform/com_port.h"
#include "terminal/receive_view.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace travik {

namespace {

using namespace firmware;

std::filesystem::path LocalPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

BootloaderDownload::BootloaderDownload(TForm1& form, QString projectArgument)
    : form_(form), state_(form.state()), projectArgument_(std::move(projectArgument)) {}

int BootloaderDownload::exitStatus() const {
    return toolMode_ && !toolDownloadCompleted_ ? 1 : 0;
}

void BootloaderDownload::showBox(const QString& text) {
    form_.messageBox(text, QMessageBox::Ok, form_.boxAtQuarter());
}

std::optional<QByteArray> BootloaderDownload::readProject(const QString& path) {
    // A FIFO or a device would block the window or be consumed by reading it.
    QFile file(path);
    QString reason;
    if (QFileInfo(path).exists() && !QFileInfo(path).isFile())
        reason = QStringLiteral("not a regular file");
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    if (reason.isEmpty()) {
        QByteArray bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
        reason = file.errorString();
    }
    showBox(
        qtText(ProjectUnreadableText(path.toStdString(), reason.toStdString(), state_.UiLanguage)));
    return std::nullopt;
}

QStringList BootloaderDownload::takeProject(const QByteArray& bytes, bool toolMode) {
    const ProjectFile project = ReadProjectFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const auto decode = [&](const std::string& text) {
        return project.utf8 ? QString::fromStdString(text)
                            : decodeAnsi(QByteArray::fromStdString(text), state_.UiLanguage);
    };
    // The views show the project's image and rate as the text they would show received.
    const auto showLine = [&](const QString& line) {
        const QByteArray shown = encodeAnsi(line + QStringLiteral("\r\n"), state_.UiLanguage);
        form_.RichEdit1->append(bytesOf(shown));
        form_.RichEdit2->append(bytesOf(shown));
    };

    QStringList problems;
    if (project.imagePath) {
        rblImagePath_ = decode(*project.imagePath);
        if (!toolMode) {
            form_.RichEdit1->clear();
            form_.RichEdit2->clear();
            showLine(rblImagePath_);
        }
    } else {
        problems << qtText(ProjectProblemText(project.imagePath.error(), state_.UiLanguage));
    }

    if (!project.serial) {
        problems << qtText(ProjectProblemText(project.serial.error(), state_.UiLanguage));
        return problems;
    }
    const QString port = decode(project.serial->port);
    if (toolMode) {
        // The port as if chosen in the list: the remembered rate goes with it, until the
        // project's own rate below replaces it.
        form_.ComboBox1->setEditText(port);
        const int item = form_.ComboBox1->findText(port, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item >= 0)
            form_.ComboBox1->setCurrentIndex(item);
        form_.ComboBox1Change();
    } else {
        state_.CurrentPortName = port;
    }
    if (const auto& baudText = project.serial->baudText) {
        if (const std::optional<int> ordinal = ProjectBaudOrdinal(*baudText)) {
            // The line runs at the project's rate from here to the end of the download: a
            // bootloader listens at no other.
            if (auto selected = form_.SelectBaudRate(*ordinal); !selected) {
                problems << qtText(RateRefusedText(terminal::kBaudRates[std::size_t(*ordinal)],
                                                   selected.error().text.toStdString(),
                                                   state_.UiLanguage));
            }
        } else {
            problems << qtText(UnknownBaudText(decode(*baudText).toStdString(),
                                               form_.ComboBox2->currentText().toStdString(),
                                               state_.UiLanguage));
        }
    }
    if (toolMode)
        return problems;
    form_.ComPort1().setPort(port);
    if (project.serial->baudText)
        showLine(decode(*project.serial->baudText));
    return problems;
}

std::optional<QString> BootloaderDownload::chooseFile(const std::string_view filter) {
    state_.FileLoaded = 0;
    FileDialog& dialog = form_.OpenDialog1;
    dialog.setFilter(qtText(filter));
    if (dialog.execute(&form_)) {
        if (QFileInfo::exists(dialog.fileName()))
            return dialog.fileName();
        form_.StatusBar1->setPanelText(StatusPanelInfo, qtText(texts::kFileMissing));
    }
    state_.YModemSending = 0;
    return std::nullopt;
}

void BootloaderDownload::OpenRblFile1ForAnalysisClick() {
    // The example lies in the toolbox's Windows folders: the dialog opens in the folder of the
    // project chosen last instead, or in the working folder.
    form_.OpenDialog1.setInitialDir(projectFolder_);
    form_.OpenDialog1.setFileName(qtText(texts::kExampleProject));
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
        showBox(qtText(LoadFailedText(path.toStdString(), load.error(), state_.UiLanguage)));
    }
    return load;
}

bool BootloaderDownload::sendDespiteWarnings(const QString& path, const LoadedImage& loaded) {
    if (loaded.warnings.empty())
        return true;
    const QString question =
        qtText(LoadWarningsQuestion(path.toStdString(), loaded.warnings, state_.UiLanguage));
    return form_.messageBox(question, QMessageBox::Yes | QMessageBox::No, form_.boxAtQuarter()) ==
           QMessageBox::Yes;
}

void BootloaderDownload::ISPMotFromRblClick() {
    if (rblImagePath_.isEmpty())
        return;
    const ImageResult load = loadImage(rblImagePath_);
    switch (CheckForBootloader(load)) {
    case DownloadCheck::LoadFailed:
    case DownloadCheck::NothingToSend:
        return;
    case DownloadCheck::WrongStartAddress:
        form_.messageBox(qtText(texts::kWrongApplicationOffset), QMessageBox::Ok,
                         form_.frameGeometry().topLeft() + QPoint(380, 150));
        return;
    case DownloadCheck::Send:
        break;
    }
    if (!sendDespiteWarnings(rblImagePath_, *load))
        return;
    state_.FileSendBuffer.assign(load->image.bytes());
    state_.FileLoaded = 1;
    send(rblImagePath_);
}

void BootloaderDownload::send(const QString& path) {
    state_.TransferFilePath = path;
    state_.TransferFileName = QString::fromUtf8(ImageFileName(path.toUtf8().toStdString()));
    if (state_.FileLoaded == 1 && state_.FileSize() > 0 && !state_.TransferFileName.isEmpty()) {
        state_.YModemSending = 1;
        downloadStarted_ = form_.StartYModemSend();
    }
}

void BootloaderDownload::OpenSendMotFile1Click() {
    const std::optional<QString> chosen = chooseFile(texts::kImageFilter);
    if (!chosen)
        return;
    const QString& path = *chosen;
    const ImageResult load = loadImage(path);
    if (!load || load->image.empty() || !sendDespiteWarnings(path, *load))
        return;
    state_.FileSendBuffer.assign(load->image.bytes());
    state_.FileLoaded = 1;
    // The CRC stands after the image; FileSize leaves it out, so it is not sent.
    const terminal::CrcValue crc =
        terminal::computeCrc(terminal::CrcKind::Ieee32, state_.FileSendBuffer.data());
    state_.LastCrc.crc32 = crc.value;
    state_.FileSendBuffer.storeCheck(crc);
    form_.StatusBar1->setPanelText(StatusPanelCrc, qtText(Crc32StatusText(crc.value)));
    rblImagePath_ = path;
    send(path);
}

void BootloaderDownload::sendEnded(bool completed) {
    if (state_.ProjectModeState != 1)
        return;
    state_.ProjectModeState = 2;
    toolDownloadCompleted_ = completed;
}

void BootloaderDownload::RunToolMode() {
    toolMode_ = true;
    state_.ProjectModeState = 1;
    if (const std::optional<QByteArray> bytes = readProject(projectArgument_)) {
        const QStringList problems = takeProject(*bytes, true);
        if (problems.isEmpty())
            ISPMotFromRblClick();
        else
            showBox(problems.join(QStringLiteral("\r\n")));
    }
    // Whatever kept the download from starting has been said in a box the user has closed by
    // now; the toolbox that started the program waits for its end and its status.
    if (!downloadStarted_)
        sendEnded(false);
}

} // namespace travik
