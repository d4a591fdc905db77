#pragma once

#include "core/common/localized_text.h"
#include "core/terminal/send_list_files.h"

#include <cstdint>
#include <string>
#include <string_view>

// The send list's own texts, verbatim, Chinese beside English. A text that is the same in both
// languages is a plain string_view.
namespace travik::terminal::texts {

inline constexpr LocalizedText kListStartCaption{"启动发送", "Cycle Send"};
inline constexpr LocalizedText kListStopCaption{"停止发送", "Stop Send"};
inline constexpr std::string_view kNothingToSend = "没有字符串可以发送!";
inline constexpr LocalizedText kNothingToSendAfterQuestion{"没有字符串可以发送!",
                                                           " None a String Selected !"};
inline constexpr LocalizedText kPauseNotChecked{"暂停功能未选，是否现在选中？",
                                                "Pause unselect，select it ？"};
inline constexpr LocalizedText kListPortNotOpen{"没有打开串口！", "COM is Close！"};
inline constexpr LocalizedText kListPortLost{"当前串口意外关闭!", "Port been closed forced !"};

// Row texts.
inline constexpr std::string_view kRowEditNamePrefix = "CustomEdit";
inline constexpr std::string_view kRowButtonNamePrefix = "CustomButton";
inline constexpr std::string_view kRowEditTextPrefix = "Edit";

// The note dialog (Chinese in both languages).
inline constexpr std::string_view kNoteOk = "确定";
inline constexpr std::string_view kNoteCancel = "取消";

// Hints (Chinese in both languages).
inline constexpr std::string_view kTypeHeaderHint = "双击切换类型及操作, HEX/ASC字符串或不发送";
inline constexpr std::string_view kStringHeaderHint = "双击字符串,可 改变它的注释";
inline constexpr std::string_view kSendHeaderHint = "点击按钮，发送当前行字符串";
inline constexpr std::string_view kListStartHint = "启动/停止多字符串的循环发送";
inline constexpr std::string_view kListIntervalHint = "多字符串发送的间隔时间";
inline constexpr std::string_view kListCrLfHint = "该区域所有字符串的末尾添加0x0D,0x0A";
inline constexpr std::string_view kListPauseHint = "多字符串循环发送暂停或继续(发送时点击)";

} // namespace travik::terminal::texts

namespace travik::terminal {

// Row n (from 1): its edit's hint while it has no note.
std::string rowHintWithoutNote(int n);
// Row n: the hint after the dialog stored an empty note.
std::string rowHintAfterEmptyNote(int n);
// Row n: its send button's caption, "[ n ] " and the note.
std::string rowButtonCaption(int n, std::string_view note);
// The note dialog's title for row n.
std::string noteDialogTitle(int n);

// Status panels after a list frame is written (panel 1 and panel 3).
std::string listSentBytesText(std::uint32_t bytesSent, int uiLanguage);
std::string listSentStringsText(int stringsSent, int uiLanguage);
// Panel 4 at the end of a cycle of a limited send.
std::string listCycleText(int cyclesDone, int uiLanguage);

// Status panel 0 when the notes file is there but cannot be read: "<this><file>: <reason>". The
// file is left as it is; the rows show the default notes meanwhile.
inline constexpr LocalizedText kNotesNotRead{"无法读取注释文件 ", "Cannot read the notes file "};

// Status panel 0 when ASC_DATA.TXT or HEX_DATA.TXT is there but cannot be read: "<this><file>:
// <reason>". The file is left as it is, and not written while the program runs; its rows show
// the default texts meanwhile.
inline constexpr LocalizedText kTableNotRead{"无法读取字符串文件 ", "Cannot read the string file "};

// The reasons of those texts for a file beyond what a list file holds.
std::string listFileTooLargeText(int uiLanguage);
std::string listFileShapeText(const ListFileShapeError& error, int uiLanguage);

} // namespace travik::terminal
