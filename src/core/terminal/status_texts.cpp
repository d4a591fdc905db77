/*
 * Formats the status bar's texts that carry numbers, characters or line settings, in Chinese or
 * English by uiLanguage. A setting is named through a table kept in the order of LineSettingKind.
 */
#include "core/terminal/status_texts.h"

#include "core/terminal/terminal_texts.h"

#include <cstdio>

namespace travik::terminal {

namespace {

bool chinese(int uiLanguage) {
    return uiLanguage == kChineseLanguage;
}

std::string settingName(LineSettingKind setting, int uiLanguage) {
    // There is one name per LineSettingKind, in enumerator order, and the enum's value is the
    // index: Parity (2) gives "校验位" or "parity". An enumerator added without a name here would
    // read past the array.
    const LocalizedText names[] = {{"波特率", "baud rate"}, {"自定义波特率", "custom baud rate"},
                                   {"校验位", "parity"},    {"停止位", "stop bits"},
                                   {"数据位", "data bits"}, {"DTR", "DTR"},
                                   {"RTS", "RTS"},          {"Break", "break"}};
    return std::string(names[std::size_t(setting)].in(uiLanguage));
}

} // namespace

std::string sentBytesText(std::uint32_t bytesSent, int uiLanguage) {
    const std::string n = std::to_string(bytesSent);
    return chinese(uiLanguage) ? "已发送：" + n + " 字节！" : n + " bytes transmited!";
}

std::string receivedBytesText(std::uint32_t rxLength, int uiLanguage) {
    const std::string n = std::to_string(rxLength);
    return chinese(uiLanguage) ? "已接收：" + n + " 字节！" : n + " bytes received!";
}

std::string sentStringsText(int stringsSent, int uiLanguage) {
    const std::string n = std::to_string(stringsSent);
    return chinese(uiLanguage) ? "已发送：" + n + " 个字符串！" : n + " string transmited!";
}

std::string frameLengthText(int lastSendLength, int uiLanguage) {
    const std::string n = std::to_string(lastSendLength);
    // Starts with a blank in both languages.
    return chinese(uiLanguage) ? " 字符串长度: " + n + " 字节！"
                               : " The string is " + n + " bytes ！";
}

std::string cycleSendText(int sendsDone, int uiLanguage) {
    const std::string n = std::to_string(sendsDone);
    return chinese(uiLanguage) ? "循环发送：" + n + " 次！" : "Cycle Send：" + n + " Count！";
}

std::string sendElapsedText(std::int64_t elapsedMs) {
    // Chinese whatever the interface language.
    return "发送时间：" + std::to_string(elapsedMs) + " 毫秒！";
}

std::string unsendableCharacterText(std::string_view character, std::string_view codePage,
                                    int uiLanguage) {
    // The character goes between curly quotes as given; only unenterableCharacterText adds its
    // code point.
    const std::string c(character);
    const std::string page(codePage);
    return chinese(uiLanguage)
               ? "字符“" + c + "”不在 " + page + " 代码页中，未发送！"
               : "The character “" + c + "” is not in code page " + page + ": nothing sent!";
}

std::string unenterableCharacterText(std::string_view character, char32_t codePoint,
                                     std::string_view codePage, int uiLanguage) {
    char number[16];
    // Gives at least four upper-case HEX digits: 0xA0 gives "U+00A0" and 0x1F600 gives "U+1F600".
    // The 16 bytes hold the longest, "U+FFFFFFFF".
    std::snprintf(number, sizeof number, "U+%04X", unsigned(codePoint));
    const std::string c(character);
    const std::string page(codePage);
    return chinese(uiLanguage)
               ? "字符“" + c + "”（" + number + "）不在 " + page + " 代码页中，不能输入！"
               : "The character “" + c + "” (" + number + ") is not in code page " + page +
                     ": it cannot be entered!";
}

std::string lineSettingRefusedText(LineSettingKind setting, std::string_view reason,
                                   int uiLanguage) {
    // The setting's name comes in the same language as the rest of the text.
    const std::string name = settingName(setting, uiLanguage);
    const std::string why(reason);
    return chinese(uiLanguage) ? "串口未接受" + name + "设置：" + why
                               : "The port refused the " + name + " setting: " + why;
}

std::string lineSettingKeptText(LineSettingKind setting, std::string_view refused,
                                std::string_view reason, std::string_view kept, int uiLanguage) {
    const std::string name = settingName(setting, uiLanguage);
    const std::string value(refused);
    const std::string why(reason);
    const std::string still(kept);
    // Refused value 250000, reason "invalid" and kept 115200 give "The port refused the baud rate
    // setting: 250000 (invalid); the port keeps 115200".
    return chinese(uiLanguage)
               ? "串口未接受" + name + "设置：" + value + "（" + why + "），串口保持 " + still
               : "The port refused the " + name + " setting: " + value + " (" + why +
                     "); the port keeps " + still;
}

std::string portSwitchedText(const std::string& portName, int uiLanguage) {
    // The prefix comes from texts::kPortSwitchedPrefix and no separator is added, so any blank
    // before the name belongs to the prefix.
    return std::string(texts::kPortSwitchedPrefix.in(uiLanguage)) + portName;
}

} // namespace travik::terminal
