#pragma once

#include "core/common/localized_text.h"
#include "core/firmware/load_result.h"
#include "core/firmware/project_file.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The bootloader download's own texts, verbatim, Chinese beside English. A text that is the same
// in both languages is a plain string_view.
namespace travik::firmware {

namespace texts {

inline constexpr std::string_view kFileMissing = "文件不存在! ";
inline constexpr std::string_view kWrongApplicationOffset =
    "检测到应用程序偏移设置错误！\r\n\r\n如果使用GCC，请选择 xxxx_custom.ld 文件！\r\n如果使用IAR，"
    "请选择 xxxx_custom.icf 文件！\r\n ";
inline constexpr std::string_view kRblFilter = "RBL 文件|*.rbl";
inline constexpr std::string_view kExampleProject =
    "C:\\NXP\\Toolboxes\\NXP_MBDToolbox_S32K1xx\\S32_Examples\\common\\lpuart\\lpuart_hello_"
    "world_s32k14x_mbd_rtw\\lpuart_hello_world_s32k14x.rbl";
inline constexpr std::string_view kImageFilter =
    "Motorola Mot Files (*.mot;*.srec;*.s19)|*.mot; *.srec;*.s19|Intel Hex Files "
    "(*.hex;*h86)|*.hex;*.h86";

} // namespace texts

// The CRC panel's text for an image's CRC-32, as the send pipeline shows a file's.
std::string Crc32StatusText(std::uint32_t crc);

// What a project file lacks, naming the line, for a message box.
std::string ProjectProblemText(const ProjectProblem& problem, int uiLanguage);

// A baud rate text of a project file that is no rate of the list: the current rate is kept.
std::string UnknownBaudText(std::string_view baudText, std::string_view currentRate,
                            int uiLanguage);

// A project's baud rate that the serial line refused, with the line's reason and the rate the
// port keeps.
std::string RateRefusedText(std::string_view rate, std::string_view reason, std::string_view kept,
                            int uiLanguage);

// A project file that cannot be read: the file and the reason.
std::string ProjectUnreadableText(std::string_view path, std::string_view reason, int uiLanguage);

// A load that failed: the file and the reason, for a message box.
std::string LoadFailedText(std::string_view path, const LoadError& error, int uiLanguage);

// A load with warnings, one line each, and the question whether to send it all the same.
std::string LoadWarningsQuestion(std::string_view path, const std::vector<LoadWarning>& warnings,
                                 int uiLanguage);

} // namespace travik::firmware
