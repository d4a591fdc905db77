#include "core/settings/config_comments.h"

#include <array>

namespace travik::settings {

namespace {

// The unchecked texts are set only for lines whose comment names the value itself.
struct Comment {
    std::string_view chinese;
    std::string_view english;
    // Lines whose comment names the value: the texts used for an unchecked box.
    std::string_view chineseUnchecked = {};
    std::string_view englishUnchecked = {};
};

// Entry i holds the comment for setting line i + 1.
constexpr std::array<Comment, 24> kComments{{
    {";端口号", ";Port"},
    {";备用端口号,打开第二个实例使用的端口号", ";The Second App Port"},
    {";波特率", ";BaudRate"},
    {";校验位", ";Parity Bits"},
    {";停止位", ";StopBits"},
    {";1: 自动启动第二个实例 0: 不自动启动第二个实例", ";1: Auto open the second app "},
    {";1: 启动后打开串口 0: 启动后不打开串口", ";1: Open the port after start 0: disable"},
    {";0: CRC16-IBM  2: CRC16-CCITT 4: CRC32 IEEE-802.3",
     ";0: CRC16-IBM  2: CRC16-CCITT 4: CRC32 IEEE-802.3"},
    {";1: HEX 0: ASC", ";1: HEX 0: ASC"},
    {";Custom Rate", ";Custom Rate"},
    {";1: CRC Check 0: None CRC", ";1: CRC Check 0: None CRC"},
    {";1: Auto 0x0D 0x0A 0: None", ";1: Auto 0x0D 0x0A 0: None"},
    {";窗体左上角X坐标", ";Form1->Left"},
    {";窗体左上角Y坐标", ";Form1->Top"},
    {";窗体高度", ";Form1->Height"},
    {";窗体宽度", ";Form1->Width"},
    {";循环发送功能区,字符串数量,最大300", ";Apend Area Strings Max Limit"},
    {";循环发送功能区,添加回车换行字符", ";1: Apend Area String Add 0x0D 0x0A 0: disable",
     ";循环发送功能区,不添加回车换行字符", ";1: Apend Area String Add 0x0D 0x0A 0: disable"},
    {";循环发送功能区,循环发送多少次自动停止,0表示循环不停止",
     ";Apend Area All Strings Cycel Send Limit 0: not stop"},
    {";主参数设置区,字符串发送多少次自动停止,0表示循环不停止",
     ";Main Area String Cycel Send Limit 0: not stop"},
    {";主参数设置区,添加回车换行字符", ";1: Main Area String Add 0x0D 0x0A 0: disable",
     ";主参数设置区,不添加回车换行字符", ";1: Main Area String Add 0x0D 0x0A 0: disable"},
    {";循环发送功能区,循环发送间隔时间", ";The Area All Strings Send Timer Setup"},
    {";主参数设置区字符串定时发送间隔时间", ";Main Area String Send Timer Setup"},
    {";HEX,字符串(主参数设置区字符串类型)", ";HEX,String type(Main Area)",
     ";ASC,字符串(主参数设置区字符串类型)", ";ASC,String type(Main Area)"},
}};

} // namespace

std::string_view SettingComment(int line, bool checked, int uiLanguage) {
    // at() throws std::out_of_range for a line outside 1 to 24.
    const Comment& c = kComments.at(static_cast<std::size_t>(line - 1));
    // Every language other than kChineseLanguage gets the English text.
    const bool chinese = uiLanguage == kChineseLanguage;
    // Entries without unchecked texts give the same comment either way.
    if (!checked && !c.chineseUnchecked.empty())
        return chinese ? c.chineseUnchecked : c.englishUnchecked;
    return chinese ? c.chinese : c.english;
}

} // namespace travik::settings
