/*
 * Builds the transfer's message-box and status-panel texts at run time from numbers and names. The
 * Chinese or English wording is chosen by comparing the interface language with kChineseLanguage.
 * Some texts have one wording for both languages.
 */
#include "core/transfer/transfer_texts.h"

namespace travik::transfer {

namespace {

bool chinese(int uiLanguage) {
    // Any value other than kChineseLanguage selects English.
    return uiLanguage == kChineseLanguage;
}

} // namespace

std::string fileTooLargeText(std::string_view fileName, std::uint64_t fileSize, int uiLanguage) {
    // Copied into a std::string so that + can join it with string literals, which a string_view
    // cannot do.
    const std::string name(fileName);
    const std::string n = std::to_string(fileSize);
    // The 16 MiB limit is written into the text and not taken from FileSendBuffer::kCapacity, so
    // the two must change together.
    return chinese(uiLanguage)
               ? "文件 \"" + name + "\" 有 " + n + " 字节，超过 16 MiB（16777216 字节），不能发送！"
               : "The file \"" + name + "\" has " + n +
                     " bytes, more than 16 MiB (16777216 bytes): it cannot be sent!";
}

std::string fileRefusedText(std::string_view fileName, std::string_view reason, int uiLanguage) {
    const std::string name(fileName);
    const std::string why(reason);
    return chinese(uiLanguage) ? "不能发送文件 \"" + name + "\"：" + why + "！"
                               : "The file \"" + name + "\" cannot be sent: " + why + "!";
}

std::string incompleteFileText(std::uint64_t length, std::uint64_t announcedSize, bool sizeKnown,
                               int uiLanguage) {
    const std::string got = std::to_string(length);
    const std::string of = std::to_string(announcedSize);
    // announcedSize goes into the text only when sizeKnown; otherwise the size is said to be
    // unknown.
    if (chinese(uiLanguage))
        return "文件没有收完整（收到 " + got + " 字节，" +
               (sizeKnown ? "共 " + of + " 字节" : "文件大小未知") + "），没有保存！";
    return "The file did not arrive whole (" + got + " bytes received" +
           (sizeKnown ? " of " + of : ", its size unknown") + "): nothing was saved!";
}

std::string loadedFileSizeText(std::uint64_t fileSize) {
    return "文件大小：" + std::to_string(fileSize) + " 字节！";
}

std::string fileSizeText(std::uint32_t fileSize, int uiLanguage) {
    if (chinese(uiLanguage))
        return loadedFileSizeText(fileSize);
    return "File size：" + std::to_string(fileSize) + " bytes！";
}

std::string rawSendSentText(std::uint32_t bytesSent, int uiLanguage) {
    const std::string n = std::to_string(bytesSent);
    // Shares its Chinese text with ymodemSentText but not its English one, which here ends with a
    // blank.
    return chinese(uiLanguage) ? "已发送：" + n + " 字节！" : n + " bytes transmited! ";
}

std::string rawSendProgressText(std::uint32_t percent, int uiLanguage) {
    const std::string n = std::to_string(percent);
    return chinese(uiLanguage) ? " 文件已发送 " + n + "%" : " File transmited  " + n + "%";
}

std::string rawSendStoppedText(std::uint32_t percent, int uiLanguage) {
    const std::string n = std::to_string(percent);
    return chinese(uiLanguage) ? " 文件发送中断 " + n + "%"
                               : " File transmission stopped at " + n + "%";
}

std::string ymodemSentText(std::uint64_t bytesSent, int uiLanguage) {
    const std::string n = std::to_string(bytesSent);
    return chinese(uiLanguage) ? "已发送：" + n + " 字节！" : n + " bytes transmitted!";
}

// Chinese only, with the time as a whole number of milliseconds.
std::string transferElapsedText(std::int64_t elapsedMs) {
    return "文件传输耗时：" + std::to_string(elapsedMs) + " 毫秒！";
}

} // namespace travik::transfer
