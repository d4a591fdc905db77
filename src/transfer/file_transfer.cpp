// The transfer's life with the window: its clock, its progress window and the save of a file
// received.
#include "transfer/file_transfer.h"

#include "core/transfer/ymodem_texts.h"
#include "platform/atomic_file.h"
#include "platform/debug_trace.h"
#include "platform/qt_text.h"
#include "transfer/form2.h"
#include "transfer/transfer_texts.h"
#include "transfer/wire_file_name.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace travik::transfer {

namespace {

void setFixedFields(TForm2* form) {
    form->Edit5->setText(QStringLiteral("0"));
    form->Edit6->setText(QStringLiteral("0"));
    form->Edit7->setText(QStringLiteral("1 / 1"));
    form->Edit2->setText(QStringLiteral(" "));
    form->Edit3->setText(QStringLiteral("CRC"));
    form->Edit8->setText(QStringLiteral(" "));
}

} // namespace

FileTransfer::FileTransfer(std::unique_ptr<TransferHost> host, TransferWidgets widgets)
    : host_(std::move(host)), ui_(widgets), rawSendDrain_(this) {}

FileTransfer::~FileTransfer() = default;

void FileTransfer::shutdown() {
    clock_.stop();
    rawSendDrain_.cancel();
    StopYModemWorker();
    if (progressWindow_)
        progressWindow_->hide();
}

std::span<const std::uint8_t> FileTransfer::loadImage(std::span<const std::uint8_t> bytes) {
    FileSendBuffer_.assign(bytes);
    FileLoaded_ = 1;
    host_->setStatus(StatusField::Count, qtText(loadedFileSizeText(FileSize())));
    return FileSendBuffer_.data();
}

bool FileTransfer::sendImage(const QString& path, const QString& name) {
    TransferFilePath_ = path;
    TransferFileName_ = name;
    if (FileLoaded_ != 1 || FileSize() == 0 || TransferFileName_.isEmpty())
        return false;
    YModemSending_ = 1;
    return StartYModemSend();
}

void FileTransfer::StartTransferClock() {
    host_->startSendTime();
    clock_.start(std::chrono::milliseconds(10), ui_.clockTarget, ui_.clockTick);
}

void FileTransfer::StopTransferClock() {
    if (!clock_.isRunning())
        return;
    clock_.stop();
    TransferTimeTick();
}

void FileTransfer::TransferTimeTick() {
    host_->setStatus(StatusField::State, qtText(transferElapsedText(host_->sendElapsed())));
    if (worker_ && workerSends_)
        ShowYModemBytesSent(worker_->progress());
}

TForm2& FileTransfer::progressWindow() {
    if (!progressWindow_) {
        progressWindow_ = new TForm2(ui_.progressWindowParent);
        progressWindow_->progress = [this] { return progress(); };
        progressWindow_->closing = [this] { progressWindowClosed(); };
    }
    return *progressWindow_;
}

void FileTransfer::closeProgressWindow() {
    if (progressWindow_)
        progressWindow_->close();
    else
        progressWindowClosed();
}

void FileTransfer::PrepareProgressWindowForSend() {
    TForm2* form = &progressWindow();
    const std::uint32_t total = FileSendTotal_;
    form->Timer1->start();
    form->move(host_->windowTopLeft() + QPoint(20, 100));
    form->Edit1->setText(TransferFilePath_);
    form->Edit4->setText(QString::number(total));
    setFixedFields(form);
    form->Edit9->setText(total >= 1024 ? QStringLiteral("0K / %1K").arg(total / 1024)
                                       : QStringLiteral("0 / %1Byte").arg(total));
    form->Edit10->setText(qtText(texts::kHandshake, host_->uiLanguage()));
    form->Label1->setText(QString::fromUtf8("正在发送"));
    form->Button1->setText(QString::fromUtf8("取消传输"));
    form->show();
}

void FileTransfer::PrepareProgressWindowForReceive() {
    TForm2* form = &progressWindow();
    form->Timer1->start();
    form->move(host_->windowTopLeft() + QPoint(10, 450));
    for (QLineEdit* edit : {form->Edit1, form->Edit4, form->Edit9, form->Edit10})
        edit->clear();
    setFixedFields(form);
    form->Label1->setText(QString::fromUtf8("正在接收:"));
    form->Button1->setText(QString::fromUtf8("取消传输"));
    form->show();
}

TransferProgress FileTransfer::progress() const {
    auto progress = worker_ ? worker_->progress() : lastProgress_;
    // The window shows UTF-8, whatever bytes the name came in.
    progress.ReceivedFileName =
        fileNameFromWire(progress.ReceivedFileName, host_->uiLanguage()).toStdString();
    return progress;
}

void FileTransfer::progressWindowClosed() {
    DebugTrace("窗体关闭或点击取消传输按钮，使通信线程终止!\r\n");
    StopTransferClock();
    StopYModemWorker();
    YModemSending_ = 0;
    lastProgress_ = {};
    host_->suspendViews(false);
}

void FileTransfer::SaveReceiveFile1Click() {
    const int lang = host_->uiLanguage();
    const std::optional<QString> path =
        host_->chooseFileToSave(fileNameFromWire(received_.name, lang));
    if (!path)
        return;
    // A file received whole is saved even when it is empty; part of a file is never saved.
    if (!received_.complete) {
        QString why;
        if (received_.emptyBatch)
            why = qtText(texts::kNoFileSent, lang);
        else if (received_.headerAccepted)
            why = qtText(incompleteFileText(received_.length, received_.announcedSize,
                                            received_.sizeKnown, lang));
        else
            why = qtText(texts::kReceiveBufferEmpty.in(lang));
        host_->ask(why, QMessageBox::Ok);
        return;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(received_.bytes.data()),
                           qsizetype(received_.bytes.size()));
    if (auto saved = writeFileAtomically(*path, bytes, lang); !saved)
        host_->ask(saved.error(), QMessageBox::Ok);
}

void FileTransfer::Delay_Save_TimerTimer() {
    if (DelaySaveCountdown_ == 0)
        return;
    if (--DelaySaveCountdown_ != 1)
        return;
    ui_.delaySaveTimer->stop();
    SaveReceiveFile1Click();
    closeProgressWindow();
    host_->clearViews();
}

} // namespace travik::transfer
