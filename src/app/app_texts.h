/*
 * Keeps the main window's captions as compile-time Chinese and English pairs, plus the status bar
 * hint and an about text. Each pair is named after the control it labels, not after its meaning. A
 * caption is taken from its pair by the UI language, so changing one side alters the label only in
 * that language.
 */
#pragma once

#include "core/common/localized_text.h"

// Captions of the main window, Chinese as designed beside the English of the create handler.
namespace travik::texts {

// The Chinese caption comes first and the English second in every pair. The names follow the
// controls, so ButtonM104 is the open-file button.
inline constexpr LocalizedText ButtonM104{"打开文件", "Open File"};
inline constexpr LocalizedText ButtonM105{"发送文件", "Send File"};
inline constexpr LocalizedText ButtonM109{"载入配置", "Load Cfg"};
inline constexpr LocalizedText ButtonM108{"保存配置", "Save Cfg"};
inline constexpr LocalizedText ButtonM106{"保存接收", "Save Data"};
inline constexpr LocalizedText ButtonM102{"清除窗口", "Clear All"};
// This pair holds the same text in both slots, as GroupBox4, CheckBox1 and the Timer pairs do. An
// English UI therefore shows it unchanged.
inline constexpr LocalizedText CheckBoxM300{"HEX 显示", "HEX 显示"};
inline constexpr LocalizedText CheckBoxM301{"添加校验", "CRC"};
inline constexpr LocalizedText ButtonM110{"控件重绘", "Repaint Component"};
inline constexpr LocalizedText ButtonM100{"设备信息", "Device List"};
inline constexpr LocalizedText ButtonM101{"关于软件", "About "};

inline constexpr LocalizedText GroupBox1{"参数设置区", "Main Area"};
inline constexpr LocalizedText Label1{"端口号", "Port"};
inline constexpr LocalizedText Label2{"波特率", "BaudRate"};
inline constexpr LocalizedText Label3{"校验位", "Parity"};
inline constexpr LocalizedText Label4{"停止位", "StopBits"};
inline constexpr LocalizedText ButtonM200{"打开串口", "Open Port"};
inline constexpr LocalizedText CheckBoxM001{"Timer", "Timer"};
inline constexpr LocalizedText Label8{"毫秒", "MS"};
inline constexpr LocalizedText CheckBoxM002{"HEX", "HEX"};
// The backslashes are escaped, so the caption shows a literal \r\n rather than a line break. The
// same holds for CheckBoxM003's English part and for CheckBox_Strings_002.
inline constexpr LocalizedText CheckBoxM003{"发送\"\\r\\n\"", "Add\\r\\n"};
inline constexpr LocalizedText CheckBox1{"Package", "Package"};
inline constexpr LocalizedText ButtonM201{"单次发送", "Send"};

inline constexpr LocalizedText GroupBox4{"设备信息", "设备信息"};

inline constexpr LocalizedText GroupBox2{"多字符串发送功能区", "Apend Area"};
inline constexpr LocalizedText Label7{"类型", "Type "};
inline constexpr LocalizedText Label100{"字符串", "String"};
inline constexpr LocalizedText Label200{"发送", "Clik to Send"};
inline constexpr LocalizedText ButtonM107{"启动发送", "Cycle Send"};
inline constexpr LocalizedText Label9{"Timer", "Timer"};
inline constexpr LocalizedText Label5{"毫秒", "MS"};
inline constexpr LocalizedText CheckBox_Strings_002{"发送\\r\\n", "Add\\r\\n"};
inline constexpr LocalizedText CheckBox_Strings_001{"使能或暂停", "Enable/Pause"};
inline constexpr LocalizedText CheckBoxM302{"智能换行", "Auto Wrap"};

// A plain Chinese string, not a pair, so it reads the same whichever language is chosen.
inline constexpr const char* StatusBarHint = "双击状态栏可以清除窗口及收发计数！";

// The about text shown over the receive area.
inline constexpr LocalizedText AboutText{
    "Travik 串口调试工具  版权所有 (C) Travik 开发者，保留所有权利。\n"
    "\n"
    "主要功能:\n"
    "  串口收发，文本与 HEX 显示；主字符串单次或定时发送；多字符串循环发送；\n"
    "  CRC16-IBM、CRC16-CCITT、CRC16-YModem、CRC32 校验；文件直接发送与 YModem 收发；\n"
    "  S32K1xx 串口引导程序固件下载（S-record、Intel HEX）。\n"
    "\n"
    "支持的 USB 串口芯片及可选的最高波特率:\n"
    "  CH340/CH341 2000000，CH347 9000000，FTDI 3000000，STMicroelectronics 2000000，\n"
    "  Exar 1000000，Prolific 115200，Silicon Labs 115200。\n"
    "\n"
    "开发环境: C++20，Qt 6，Linux。\n",
    "\nTravik serial terminal. Copyright (C) the Travik developers. All rights reserved.\n"};

} // namespace travik::texts
