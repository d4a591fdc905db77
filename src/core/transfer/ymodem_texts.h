#pragma once

#include "core/common/localized_text.h"

// The YModem transfer's texts, verbatim, Chinese beside English.
namespace travik::transfer::texts {

// Status line of the progress window.
inline constexpr LocalizedText kHandshake{"正在进行传输握手!",
                                          "Transmission handshake in progress.."};
inline constexpr LocalizedText kTransferringData{"正在传输数据...", "Transferring data..."};
inline constexpr LocalizedText kFirstEndCommand{
    "传输完成, 发送第一个结束命令...",
    "Transmission is complete, sending the first end command..."};
inline constexpr LocalizedText kSecondEndCommand{
    "传输完成, 发送第二个结束命令...",
    "Transmission is complete, sending the second end command..."};
inline constexpr LocalizedText kEndedNormally{"传输正常结束!", "The transmission ends normally!"};

// The far end cancelled.
inline constexpr LocalizedText kRemoteCancelled{"传送操作被远程系统取消",
                                                "The transfer was cancelled by the remote system"};
inline constexpr LocalizedText kSendingCaption{"正在发送文件", "Sending File.."};
inline constexpr LocalizedText kReceivingCaption{"正在接收文件", "Receiving File.."};

// A send refused before it starts.
inline constexpr LocalizedText kNoFileName{"文件名无效，不能用 YModem 发送！",
                                           "The file name cannot be sent with YModem!"};
inline constexpr LocalizedText kFileNameTooLong{"文件名太长，不能用 YModem 发送！",
                                                "The file name is too long to send with YModem!"};
inline constexpr LocalizedText kFileTooLarge{"文件大于 16 MiB，不能用 YModem 发送！",
                                             "The file is larger than 16 MiB and cannot be sent!"};

// A receive ended by our side.
inline constexpr LocalizedText kReceiveTooLarge{
    "文件大于 128 MiB，接收已取消！",
    "The file is larger than 128 MiB, the receive was cancelled!"};
inline constexpr LocalizedText kUnexpectedBlock{
    "收到的数据包序号错误，接收已取消！",
    "A data block came out of order, the receive was cancelled!"};
inline constexpr LocalizedText kTooManyErrors{
    "连续错误次数过多，接收已取消！", "Too many errors in a row, the receive was cancelled!"};

inline constexpr LocalizedText kFileIncomplete{
    "文件没有收完整，接收已取消！",
    "The file ended before its announced size, the receive was cancelled!"};

// A receive stopped from the menu; its window stays open with its last counters.
inline constexpr LocalizedText kReceiveCancelled{"接收已取消，文件没有收完整！",
                                                 "The receive was cancelled before the file "
                                                 "arrived whole!"};

// The sender ended the batch without a file: there is nothing to save.
inline constexpr LocalizedText kNoFileSent{"发送方没有发送文件，没有可保存的数据！",
                                           "The sender sent no file: there is nothing to save!"};

// A send ended by our side: the receiver refused one packet eleven times in a row.
inline constexpr LocalizedText kTooManyRetries{
    "接收方连续 11 次要求重发同一数据包，发送失败！",
    "The receiver asked for the same packet 11 times in a row: the send failed!"};

} // namespace travik::transfer::texts
