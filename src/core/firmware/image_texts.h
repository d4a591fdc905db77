#pragma once

#include <string_view>

// The converter's console texts. The windowed program shows none of them; the bootloader tool
// writes them to standard output.
namespace travik::firmware::texts {

inline constexpr std::string_view kUnsupportedFileType = "\r\n不支持的文件类型！\r\n";
inline constexpr std::string_view kLineTooLong = "\r\nline characters length too long...\r\n";
inline constexpr std::string_view kSRecordChecksumWrong =
    "校验和计算错误！\r\n \t Press anykey to exit!";
inline constexpr std::string_view kIntelHexChecksumWrong =
    "\r\n校验和计算错误！\r\n \t Press any key to exit!";
inline constexpr std::string_view kHexFormatError = "\r\nhex format error!\r\n";
inline constexpr std::string_view kConversionFailed = "\r\n文件转换发生错误！\r\n";

} // namespace travik::firmware::texts
