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

std::string rowHintAfterEmptyNote(int n) {
    return "双击修改注释 (字符串" + std::to_string(n) + ") \r\n";
}

std::string rowButtonCaption(int n, std::string_view note) {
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
    return chinese(uiLanguage) ? "循环发送：第 " + n + " 轮" : "Cycle：" + n + "  times!";
}

} // namespace travik::terminal
