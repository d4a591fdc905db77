/*
 * Composes the localized message texts of the bootloader download. Each function picks Chinese
 * when the language equals kChineseLanguage and English otherwise, placing paths, line numbers,
 * rates and reasons into fixed sentences joined with "\r\n". Crc32StatusText instead borrows the
 * terminal's CRC formatting.
 */
#include "core/firmware/bootloader_texts.h"

#include "core/terminal/crc_kind.h"

namespace travik::firmware {

std::string Crc32StatusText(std::uint32_t crc) {
    // A fresh LastCrc holding only this CRC-32 record makes lastCrcText format exactly the given
    // value.
    terminal::LastCrc last;
    last.record({terminal::CrcKind::Ieee32, crc});
    return *terminal::lastCrcText(false, terminal::CrcKind::Ieee32, last);
}

std::string ProjectProblemText(const ProjectProblem& problem, int uiLanguage) {
    const bool zh = uiLanguage == kChineseLanguage;
    const std::string line = std::to_string(problem.line);
    // Lines at or after kFileInfoHeaderLine concern the image path, and earlier lines the serial
    // port settings, which chooses both the noun and the section header.
    const bool forImage = problem.line >= kFileInfoHeaderLine;
    const std::string what = zh ? (forImage ? "映像文件路径" : "串口设置")
                                : (forImage ? "the image path" : "the serial port");
    switch (problem.fault) {
    case ProjectFault::TooShort:
        return zh ? "项目文件只有 " + std::to_string(problem.lineCount) + " 行，缺少第 " + line +
                        " 行的" + what + "。"
                  : "The project file has only " + std::to_string(problem.lineCount) +
                        " lines: " + what + " belongs on line " + line + ".";
    case ProjectFault::NoSectionHeader: {
        // The missing header named is the section the faulty line was expected to open.
        const std::string header = forImage ? "[FILE_INFO]" : "[COMMUNICATION_SETUP]";
        return zh ? "项目文件第 " + line + " 行不是 " + header + "，找不到" + what + "。"
                  : "Line " + line + " of the project file is not " + header + ": no " +
                        (forImage ? "image path" : "serial port") + " found.";
    }
    case ProjectFault::NoSerialPortEntry:
        return zh ? "项目文件第 " + line + " 行不是 \"Serial Port\" 设置，找不到串口。"
                  : "Line " + line +
                        " of the project file is no \"Serial Port\" entry: no serial port found.";
    case ProjectFault::NoPort:
        return zh ? "项目文件第 " + line + " 行的 \"Serial Port\" 设置没有串口名。"
                  : "The \"Serial Port\" entry on line " + line +
                        " of the project file names no port.";
    case ProjectFault::NoMotPath:
        return zh ? "项目文件第 " + line + " 行没有以 \".mot,\" 结尾的映像文件路径。"
                  : "Line " + line + " of the project file holds no image path followed by " +
                        "\".mot,\".";
    }
    // Reached only for a fault value the switch does not list, which yields an empty text.
    return {};
}

std::string UnknownBaudText(std::string_view baudText, std::string_view currentRate,
                            int uiLanguage) {
    // The rate text is quoted so that an empty or blank value is still visible in the message.
    std::string quoted = "\"";
    quoted.append(baudText).append("\"");
    if (uiLanguage == kChineseLanguage)
        return "项目文件的波特率 " + quoted + " 无效，保留当前波特率 " + std::string(currentRate) +
               "。";
    return "The project's baud rate " + quoted + " is no rate of the list; the current rate " +
           std::string(currentRate) + " is kept.";
}

std::string RateRefusedText(std::string_view rate, std::string_view reason, std::string_view kept,
                            int uiLanguage) {
    if (uiLanguage == kChineseLanguage)
        return "串口不接受项目文件的波特率 " + std::string(rate) + "：" + std::string(reason) +
               "，串口保持 " + std::string(kept);
    return "The serial line refused the project's baud rate " + std::string(rate) + ": " +
           std::string(reason) + "; the port keeps " + std::string(kept);
}

std::string ProjectUnreadableText(std::string_view path, std::string_view reason, int uiLanguage) {
    // The path and the reason go on separate lines under the heading.
    const std::string where = std::string(path) + "\r\n" + std::string(reason);
    if (uiLanguage == kChineseLanguage)
        return "项目文件无法读取：\r\n" + where;
    return "The project file cannot be read:\r\n" + where;
}

std::string LoadFailedText(std::string_view path, const LoadError& error, int uiLanguage) {
    std::string where = std::string(path);
    if (error.line != 0)
        where += uiLanguage == kChineseLanguage ? " 第 " + std::to_string(error.line) + " 行"
                                                : ", line " + std::to_string(error.line);
    if (uiLanguage == kChineseLanguage)
        return "映像文件读取失败，未发送：\r\n" + where + "\r\n" + error.reason.zh;
    return "The image file could not be loaded; nothing was sent:\r\n" + where + "\r\n" +
           error.reason.en;
}

std::string LoadWarningsQuestion(std::string_view path, const std::vector<LoadWarning>& warnings,
                                 int uiLanguage) {
    const bool zh = uiLanguage == kChineseLanguage;
    std::string text =
        (zh ? "映像文件读取时有警告：\r\n" : "The image file loaded with warnings:\r\n") +
        std::string(path) + "\r\n";
    // Each warning starts on its own line after the path, in the interface language.
    for (const LoadWarning& warning : warnings)
        text += "\r\n" + warning.reason.in(uiLanguage);
    // The closing question follows an empty line.
    text += zh ? "\r\n\r\n仍然发送？" : "\r\n\r\nSend it all the same?";
    return text;
}

} // namespace travik::firmware
