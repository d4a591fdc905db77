// The command baud rate kept in the executable: read at start, changed from the Setup menu by
// rewriting the executable and starting it afresh.
#include "app/form1.h"
#include "core/firmware/command_baud_record.h"
#include "platform/com_port.h"
#include "platform/embedded_command_baud.h"
#include "platform/executable_rewrite.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QFile>

namespace travik {

namespace {

constexpr LocalizedText kNotWritten{
    "命令波特率未能写入程序文件，程序文件没有改动：\n",
    "The command baud rate could not be written into the program file; the file is "
    "unchanged:\n"};
constexpr LocalizedText kNotRestarted{
    "新的命令波特率已写入程序文件，但程序未能重新启动，请手动启动程序：\n",
    "The new command baud rate is in the program file, but the program could not start "
    "again; please start it yourself:\n"};

} // namespace

void TForm1::connectCommandBaudHandlers() {
    restartProgram = restartExecutable;
    const std::pair<QAction*, void (TForm1::*)()> items[] = {
        {BR115200, &TForm1::BR115200Click},   {BR230400, &TForm1::BR230400Click},
        {BR460800, &TForm1::BR460800Click},   {BR921600, &TForm1::BR921600Click},
        {BR1000000, &TForm1::BR1000000Click},
    };
    for (const auto& [item, handler] : items)
        connect(item, &QAction::triggered, this, handler);
}

void TForm1::LoadEmbeddedSettings() {
    state_.CommandBaudRate =
        QString::fromStdString(firmware::DecodeCommandBaudRate(embeddedCommandBaudRecord()));
}

void TForm1::CaptionCommandBaudMenu() {
    QAction* const items[] = {BR115200, BR230400, BR460800, BR921600, BR1000000};
    const auto captions = firmware::CommandBaudCaptions(state_.CommandBaudRate.toStdString());
    for (std::size_t i = 0; i < std::size(items); ++i) {
        items[i]->setEnabled(true);
        if (captions)
            items[i]->setText(qtText((*captions)[i]));
    }
}

void TForm1::SetCommandBaudRate(int rate) {
    const std::string executable = QFile::encodeName(state_.ModulePath).toStdString();
    const auto written = writeCommandBaudRecord(executable, firmware::EncodeCommandBaudRate(rate));
    if (!written) {
        messageBox(qtText(kNotWritten, state_.UiLanguage) + QString::fromLocal8Bit(written.error()),
                   QMessageBox::Ok, boxAtQuarter());
        return;
    }
    comPort1_->close();
    const std::string reason = restartProgram(executable);
    ShowPortState(false);
    messageBox(qtText(kNotRestarted, state_.UiLanguage) + QString::fromLocal8Bit(reason),
               QMessageBox::Ok, boxAtQuarter());
}

void TForm1::BR115200Click() {
    SetCommandBaudRate(115200);
}

void TForm1::BR230400Click() {
    SetCommandBaudRate(230400);
}

void TForm1::BR460800Click() {
    SetCommandBaudRate(460800);
}

void TForm1::BR921600Click() {
    SetCommandBaudRate(921600);
}

void TForm1::BR1000000Click() {
    SetCommandBaudRate(1000000);
}

} // namespace travik
