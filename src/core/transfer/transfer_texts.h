#pragma once

#include "core/common/localized_text.h"

#include <cstdint>
#include <string>
#include <string_view>

// The file transfer's own texts, verbatim, Chinese beside English. A text that is the same in
// both languages is a plain string_view.
namespace travik::transfer {

namespace texts {

// Loading a file.
inline constexpr std::string_view kOpenFileFilter = "Any file (*.*)|*.*|Binary files (*.*)|*.bin|";
inline constexpr std::string_view kFileMissing = "文件不存在! ";
inline constexpr std::string_view kOpenFileHint = "打开一个文件,可以是文本或二进制文件";
inline constexpr std::string_view kSendFileHint = "发送一个已打开的的文本或二进制文件";

// Raw send.
inline constexpr LocalizedText kPortNotOpen{"没有打开串口！", "Please Open COM！"};
inline constexpr LocalizedText kOpenPortNow{"没有打开串口，是否现在打开？",
                                            "The COM is close, Do you want open the COM now ? "};
inline constexpr LocalizedText kOpenFileNow{"没有打开文件，是否现在打开？",
                                            "Do you want to open a file now ?"};

// The receiver opening the port it has to answer through (in lower case, unlike the menu
// command's texts).
inline constexpr LocalizedText kAutoOpenSelectPort{"请选择一个端口", "select a port"};
inline constexpr LocalizedText kAutoOpenClosePortCaption{"关闭串口", "close port"};

// A YModem send started or going on with the port closed: it waits for the port to be opened.
inline constexpr LocalizedText kSendWaitsForPort{"串口没有打开，打开串口后开始传输！",
                                                 "The port is not open: the send goes on once it "
                                                 "is opened!"};

// A YModem transfer whose port was lost.
inline constexpr LocalizedText kTransferPortLost{"串口意外关闭，文件传输失败！",
                                                 "The port was lost, the file transfer failed!"};

// Saving when no file has been received: no receive since the start, or none got a header.
inline constexpr LocalizedText kReceiveBufferEmpty{"接收缓冲为空, 不能保存数据！",
                                                   "The receive buffer is empty, nothing to save!"};

} // namespace texts

// The message box of a file refused at its load: larger than the file send buffer.
std::string fileTooLargeText(std::string_view fileName, std::uint64_t fileSize, int uiLanguage);
// The message box of a file refused at its load for a reason of its own (not a regular file, or
// the system's reason it cannot be read).
std::string fileRefusedText(std::string_view fileName, std::string_view reason, int uiLanguage);
// The message box of a save after a receive that did not complete: `length` bytes of the file
// arrived, of `announcedSize` when the header gave one.
std::string incompleteFileText(std::uint64_t length, std::uint64_t announcedSize, bool sizeKnown,
                               int uiLanguage);
// Status panel 3 after a load and when a received header announces the size (the same in both
// languages).
std::string loadedFileSizeText(std::uint64_t fileSize);
// Status panel 3 at the end of a raw send: in Chinese the text of a load.
std::string fileSizeText(std::uint32_t fileSize, int uiLanguage);
// Status panel 1 at the end of a raw send.
std::string rawSendSentText(std::uint32_t bytesSent, int uiLanguage);
// Status panel 1 while a raw send runs.
std::string rawSendProgressText(std::uint32_t percent, int uiLanguage);
// Status panel 1 when a raw send stopped before its bytes had left.
std::string rawSendStoppedText(std::uint32_t percent, int uiLanguage);
// Status panel 1 while a YModem send writes.
std::string ymodemSentText(std::uint64_t bytesSent, int uiLanguage);
// Status panel 0 on every tick of the transfer clock (the same in both languages).
std::string transferElapsedText(std::int64_t elapsedMs);

} // namespace travik::transfer
