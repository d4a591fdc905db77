/*
 * Holds the serial terminal's fixed captions, messages and hints as compile-time constants, kept
 * word for word. A text that changes with the interface language is a LocalizedText pair, Chinese
 * first and English second. A text shown alike in both languages is a single string_view. As
 * inline constexpr definitions in a header, each constant has one definition across the program
 * and needs no work at start-up.
 */
#pragma once

#include "core/common/localized_text.h"

#include <string_view>

// The serial terminal's own texts, verbatim, Chinese beside English. A text that is the same in
// both languages is a plain string_view.
namespace travik::terminal {

namespace texts {

// Port connection.
inline constexpr LocalizedText kOpenPortCaption{"打开串口", "Open Port"};
inline constexpr LocalizedText kClosePortCaption{"关闭串口", "Close Port"};
// One string_view for both languages; its \r\n splits the message box text over two lines.
inline constexpr std::string_view kOpenPortFailed =
    "资源不存在或被占用, 或设置的波特率错误,\r\n未能打开串口！";
inline constexpr LocalizedText kSelectAPort{"请选择一个端口", "Select a Port"};
inline constexpr LocalizedText kPortSwitchedPrefix{"端口切换为: ", "Select the "};
inline constexpr std::string_view kConnectFailed = "\r\n Com Connect Fail！";
inline constexpr std::string_view kBreakPortNotOpen =
    "串口未打开, 先打开串口, 才能 设置 break 状态,\r\n串口未打开！";
inline constexpr std::string_view kBreakNotSupported =
    "当前串口不支持 break 状态设置,\r\nBreak on / Break off 信号发送失败！";
inline constexpr std::string_view kReceiveBreak = "Receive Break";
inline constexpr std::string_view kComErrorFrameBreak = "ComError:Frame,Break";
inline constexpr std::string_view kComErrorBreak = "ComError:Break";
inline constexpr std::string_view kComErrorFrame = "ComError:Frame";
inline constexpr std::string_view kComError = "ComError";
inline constexpr std::string_view kCustomBaudDefault = "1000000";

// Reception and views.
inline constexpr std::string_view kRxBufferFull = "接收缓冲区满，停止接收";
// A single blank, not an empty string.
inline constexpr std::string_view kBlankPanel = " ";

// Sending.
inline constexpr LocalizedText kPortNotOpen{"没有打开串口！", "Please Open Port！"};
inline constexpr LocalizedText kPortLost{"当前串口意外关闭!", "COM Closed!"};
inline constexpr std::string_view kHexBadDigit = "HEX字符串错误,a-f,A-F,0-9";
inline constexpr std::string_view kHexTooShort = "HEX字符串错误, 数量 > 1";
inline constexpr std::string_view kMainTimerDefault = "10";
// The byte limit is spelled out inside both texts and follows no constant, so a change of limit
// must be edited here by hand.
inline constexpr LocalizedText kMainStringTooLong{
    "主参数设置区字符串最多 16777216 字节，输入未被接受！",
    "The main string holds at most 16777216 bytes: the input was not taken!"};
// Matches the rule TimedSendPeriodOfText applies: a whole number of at least 1.
inline constexpr LocalizedText kBadTimerPeriod{
    "定时发送间隔必须是不小于 1 的整数（毫秒）！",
    "The send period must be a whole number of 1 ms or more!"};

// Hints (Chinese in both languages).
inline constexpr std::string_view kCrcBoxHint = "0: CRC16-IBM  2: CRC16-CCITT 4: CRC32 IEEE-802.3";
inline constexpr std::string_view kOpenCloseHint = "打开或关闭串口设备";
inline constexpr std::string_view kDtrHint = "VCP/CDC均可单独控制该信号";
inline constexpr std::string_view kRtsHint = "在CDC设备中该信号跟随DTR更新";
inline constexpr std::string_view kBreakHint = "在数据发送前应撤销该信号（取消选中）";
inline constexpr std::string_view kHexViewHint = "当前串口接收区内容的ASC、HEX显示切换";
inline constexpr std::string_view kClearAllHint = "当前收发缓冲、显示及计数清零";
inline constexpr std::string_view kSaveReceiveHint = "接收缓冲区内容存为文件(扩展名自定义)";
inline constexpr std::string_view kMainHexHint = "参数设置区字符串HEX或ASC类型选择";
inline constexpr std::string_view kMainCrLfHint = "参数设置区字符串发送时末尾添加0x0D,0x0A";
inline constexpr std::string_view kPackageHint = "在数据包发送前，发送break信号作为帧头";
inline constexpr std::string_view kSendOnceHint = "点击发送参数设置区字符串";
inline constexpr std::string_view kMainTimerHint = "参数设置区字符串定时发送间隔时间";

} // namespace texts

} // namespace travik::terminal
