/*
 * Holds the about memo and the serial layer's about box as compile-time constants. Each
 * LocalizedText here gives the Chinese text first and the English second. The window chooses
 * between them by the UI language through qtText.
 */
#pragma once

#include "core/common/localized_text.h"

// The about text over the receive area and the serial line layer's about box (its title is the
// menu item's, the same in both languages).
namespace travik::texts {

inline constexpr LocalizedText AboutMemo{
    "版权所有 (C) Travik 开发组，保留所有权利。官方网站：http://www.travik.example/\n"
    "\n"
    "关于作者：\n"
    "作者多年从事嵌入式硬件与汽车电子控制器的开发和测试，\n"
    "天天与串口、各种 MCU 的 Bootloader 打交道，Travik 就是在这些调试工作中一点一点写出来的。\n"
    "\n"
    "联系方式：\n"
    "电子邮件：support@travik.example\n"
    "网站留言：http://www.travik.example/contact\n"
    "\n"
    "主要功能：\n"
    "1. 串口收发，文本与 HEX 两种显示，单次发送与定时发送；\n"
    "2. 多字符串列表循环发送，可附加 CRC16-IBM、CRC16-CCITT、CRC16-YModem、CRC32 "
    "校验及回车换行；\n"
    "3. 文件原样发送，YModem 协议发送和接收文件；\n"
    "4. 读取 S-record 与 Intel HEX 固件文件，按 .rbl 工程文件向 NXP S32K1xx 的串口 "
    "Bootloader 下载程序；\n"
    "5. 列出本机串口及 USB 转串口设备，跟踪设备的插入与拔出；\n"
    "6. 配置的保存与载入，Excel 工作簿的读写。\n"
    "\n"
    "支持的 USB 转串口芯片（芯片标称最高波特率）：\n"
    "CH340 / CH341：2000000 bit/s\n"
    "CH347：9000000 bit/s\n"
    "FTDI FT232R：3000000 bit/s\n"
    "Prolific PL2303GC：12000000 bit/s\n"
    "Silicon Labs CP2102N：3000000 bit/s\n"
    "Exar XR21V1410：12000000 bit/s\n"
    "STMicroelectronics 虚拟串口：由固件决定\n"
    "\n"
    "开发环境：C++20，Qt 6，CMake + Ninja，GCC，Debian GNU/Linux。\n",
    "\n"
    "Copyright (C) Travik developers. All rights reserved. http://www.travik.example/\n"};

// A plain string, not a pair; the about box converts it with QString::fromUtf8 and uses it for
// either language.
inline constexpr const char* SerialLayerAboutTitle = "About ComPort Library";
// The two parts describe the same things paragraph by paragraph, so an edit to one has to be
// matched in the other to keep the languages in step.
inline constexpr LocalizedText SerialLayerAbout{
    "Travik 串口层\n"
    "\n"
    "以独占的原始模式打开串口，设置驱动程序接受的任意波特率（termios2）、数据位、校验位和"
    "停止位；控制 DTR、RTS 和 break 信号；从驱动程序的计数中读取帧错误、校验错误、溢出错误"
    "和收到的 break；每个打开的串口由一个读取线程把收到的字节按到达的顺序交给窗口。\n"
    "\n"
    "基于 POSIX termios 与 Linux ioctl 调用。",
    "Travik serial line layer\n"
    "\n"
    "Opens a port exclusively in raw mode and sets any baud rate the driver accepts "
    "(termios2), the data bits, parity and stop bits; drives DTR, RTS and the break signal; "
    "reads framing, parity and overrun errors and received breaks from the driver's "
    "counters; one reader thread per open port hands received bytes to the window in the "
    "order they arrived.\n"
    "\n"
    "Built on POSIX termios and Linux ioctl calls."};

} // namespace travik::texts
