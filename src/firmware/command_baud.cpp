/*
 * Reads, shows and changes the command baud rate kept in the executable's embedded record. load
 * decodes that record into rate_, and captionMenu then uses rate_ to caption the Setup menu's rate
 * items. setRate works from the executable file rather than from rate_: it writes the encoded
 * rate, closes the port and restarts the program.
 */
#include "firmware/command_baud.h"

#include "core/common/localized_text.h"
#include "core/firmware/command_baud_record.h"
#include "platform/embedded_command_baud.h"
#include "platform/executable_rewrite.h"
#include "platform/qt_text.h"
#include "terminal/port_session.h"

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

CommandBaud::CommandBaud(PortSession& session, std::unique_ptr<firmware::CommandBaudHost> host)
    : session_(session), host_(std::move(host)) {}

void CommandBaud::load() {
    rate_ = firmware::DecodeCommandBaudRate(embeddedCommandBaudRecord());
}

void CommandBaud::captionMenu() {
    const auto captions = firmware::CommandBaudCaptions(rate_);
    // Every rate item is enabled; when CommandBaudCaptions gives no captions, each item keeps the
    // caption it already has.
    for (std::size_t i = 0; i < firmware::kCommandBaudRates.size(); ++i) {
        host_->enableItem(i);
        if (captions)
            host_->captionItem(i, qtText((*captions)[i]));
    }
}

void CommandBaud::setRate(int rate) {
    const std::string executable = host_->executable();
    const int lang = host_->uiLanguage();
    const auto written =
        writeCommandBaudRecord(executable, firmware::EncodeCommandBaudRate(rate), lang);
    // When the write fails, the port stays open and no restart is tried.
    if (!written) {
        host_->tell(qtText(kNotWritten, lang) + qtText(written.error()));
        return;
    }
    // The fresh start opens the port again, so this one lets it go first.
    session_.close();
    // restart returns only when it fails, so reaching the next line always means the program did
    // not start again.
    const std::string reason = host_->restart(executable);
    host_->tell(qtText(kNotRestarted, lang) + qtText(reason));
}

} // namespace travik
