/*
 * Builds the send list's texts that carry a row number, a count or a list file bound. They are
 * Chinese when uiLanguage is kChineseLanguage and English for any other value. The row hints and
 * the dialog title are Chinese in both.
 */
#include "core/terminal/send_list_texts.h"

namespace travik::terminal {

namespace {

bool chinese(int uiLanguage) {
    return uiLanguage == kChineseLanguage;
}

} // namespace

std::string rowHintWithoutNote(int n) {
    return " 双击修改注释 (字符串" + std::to_string(n) + ")";
}

// Unlike rowHintWithoutNote, it has no leading blank but ends in a blank and CR LF.
std::string rowHintAfterEmptyNote(int n) {
    return "双击修改注释 (字符串" + std::to_string(n) + ") \r\n";
}

std::string rowButtonCaption(int n, std::string_view note) {
    // Row 3 with note "Reset" gives "[ 3 ] Reset"; an empty note leaves "[ 3 ] ".
    return "[ " + std::to_string(n) + " ] " + std::string(note);
}

std::string noteDialogTitle(int n) {
    return "字符串" + std::to_string(n) + "注释修改";
}

std::string listSentBytesText(std::uint32_t bytesSent, int uiLanguage) {
    const std::string n = std::to_string(bytesSent);
    return chinese(uiLanguage) ? "已发送：" + n + " 字节！" : n + " bytes transmitted!";
}

std::string listSentStringsText(int stringsSent, int uiLanguage) {
    const std::string n = std::to_string(stringsSent);
    return chinese(uiLanguage) ? "已发送：" + n + " 个字符串！" : n + " strings transmitted!";
}

std::string listCycleText(int cyclesDone, int uiLanguage) {
    const std::string n = std::to_string(cyclesDone);
    // The English form keeps the full-width colon and two blanks before "times".
    return chinese(uiLanguage) ? "循环发送：第 " + n + " 轮" : "Cycle：" + n + "  times!";
}

std::string listFileTooLargeText(int uiLanguage) {
    // As kMaxListFileBytes stands this is 32, so the English reads "larger than the 32 MiB a list
    // file may have".
    const std::string mib = std::to_string(kMaxListFileBytes / (1024 * 1024));
    return chinese(uiLanguage) ? "文件大于列表文件的上限 " + mib + " MiB"
                               : "larger than the " + mib + " MiB a list file may have";
}

std::string listFileShapeText(const ListFileShapeError& error, int uiLanguage) {
    if (error.kind == ListFileShapeError::Kind::TooManyLines) {
        const std::string lines = std::to_string(kMaxListFileLines);
        return chinese(uiLanguage) ? "超过列表文件的上限 " + lines + " 行"
                                   : "more than the " + lines + " lines a list file may have";
    }
    // Any kind but TooManyLines is taken as LineTooLong. The line number counts from 1, as
    // SplitFileLines gives it.
    const std::string line = std::to_string(error.line);
    const std::string units = std::to_string(kMaxListLineLength);
    return chinese(uiLanguage)
               ? "第 " + line + " 行超过一行的上限 " + units + " 个字符"
               : "line " + line + " is longer than the " + units + " characters a row holds";
}

} // namespace travik::terminal
