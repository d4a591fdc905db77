/*
 * Checks the settings file a first copy writes at its very first start against the exact expected
 * text, once with Chinese comments (language 2052) and once with English ones (1033). Each
 * expected file is a 26-line head followed by 300 row lines. The state written comes from
 * FormDefaults, passed through NewFileDefaults and then SnapshotToWrite with the serial
 * component's port, baud, parity and stop bits and kNewFileGeometry. Further tests check three
 * things: that NewFileDefaults keeps a main string already set, that three lines change their
 * comment with a checkbox value, and how row types other than 0 and 1 are written.
 */
#include "config_text.h"
#include "core/settings/config_writer.h"
#include "core/settings/instance_lines.h"
#include "core/settings/new_file_defaults.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// Expected head under language 2052, byte for byte. Each value is padded with spaces to 15 columns
// before its ';' comment, every line ends in CRLF, and the last two lines hold the main ASC and
// HEX strings with no comment.
const char* const kChineseHead =
    "COM16          ;端口号\r\n"
    "COM3           ;备用端口号,打开第二个实例使用的端口号\r\n"
    "9600           ;波特率\r\n"
    "None           ;校验位\r\n"
    "1              ;停止位\r\n"
    "0              ;1: 自动启动第二个实例 0: 不自动启动第二个实例\r\n"
    "0              ;1: 启动后打开串口 0: 启动后不打开串口\r\n"
    "0              ;0: CRC16-IBM  2: CRC16-CCITT 4: CRC32 IEEE-802.3\r\n"
    "0              ;1: HEX 0: ASC\r\n"
    "1000000        ;Custom Rate\r\n"
    "0              ;1: CRC Check 0: None CRC\r\n"
    "1              ;1: Auto 0x0D 0x0A 0: None\r\n"
    "300            ;窗体左上角X坐标\r\n"
    "150            ;窗体左上角Y坐标\r\n"
    "728            ;窗体高度\r\n"
    "934            ;窗体宽度\r\n"
    "32             ;循环发送功能区,字符串数量,最大300\r\n"
    "0              ;循环发送功能区,不添加回车换行字符\r\n"
    "0              ;循环发送功能区,循环发送多少次自动停止,0表示循环不停止\r\n"
    "100            ;主参数设置区,字符串发送多少次自动停止,0表示循环不停止\r\n"
    "1              ;主参数设置区,添加回车换行字符\r\n"
    "150            ;循环发送功能区,循环发送间隔时间\r\n"
    "10             ;主参数设置区字符串定时发送间隔时间\r\n"
    "0              ;ASC,字符串(主参数设置区字符串类型)\r\n"
    "0123456789\r\n"
    "55 55 \r\n";

// The same 26 values as the Chinese head; only the comment texts differ.
const char* const kEnglishHead =
    "COM16          ;Port\r\n"
    "COM3           ;The Second App Port\r\n"
    "9600           ;BaudRate\r\n"
    "None           ;Parity Bits\r\n"
    "1              ;StopBits\r\n"
    "0              ;1: Auto open the second app \r\n"
    "0              ;1: Open the port after start 0: disable\r\n"
    "0              ;0: CRC16-IBM  2: CRC16-CCITT 4: CRC32 IEEE-802.3\r\n"
    "0              ;1: HEX 0: ASC\r\n"
    "1000000        ;Custom Rate\r\n"
    "0              ;1: CRC Check 0: None CRC\r\n"
    "1              ;1: Auto 0x0D 0x0A 0: None\r\n"
    "300            ;Form1->Left\r\n"
    "150            ;Form1->Top\r\n"
    "728            ;Form1->Height\r\n"
    "934            ;Form1->Width\r\n"
    "32             ;Apend Area Strings Max Limit\r\n"
    "0              ;1: Apend Area String Add 0x0D 0x0A 0: disable\r\n"
    "0              ;Apend Area All Strings Cycel Send Limit 0: not stop\r\n"
    "100            ;Main Area String Cycel Send Limit 0: not stop\r\n"
    "1              ;1: Main Area String Add 0x0D 0x0A 0: disable\r\n"
    "150            ;The Area All Strings Send Timer Setup\r\n"
    "10             ;Main Area String Send Timer Setup\r\n"
    "0              ;ASC,String type(Main Area)\r\n"
    "0123456789\r\n"
    "55 55 \r\n";

// The 300 row lines that follow either head, all of type 0 and numbered from 1. For example, n = 1
// gives '0', 14 spaces and ';ASC,String1'.
std::string textRowLines() {
    std::string rows;
    for (int n = 1; n <= 300; ++n)
        rows += "0              ;ASC,String" + std::to_string(n) + "\r\n";
    return rows;
}

// What the first copy writes at its very first start: the form's defaults, a new file's
// defaults, and the serial component's initial settings.
SettingsSnapshot firstStart() {
    // NewFileDefaults is given 115200 as the baud text, yet the file shows 9600, because
    // SnapshotToWrite writes the serial settings passed to it in the order port, baud, parity,
    // stop bits. COM3 in the second port line comes from NewFileDefaults.
    const SettingsSnapshot state = NewFileDefaults(FormDefaults(), "115200");
    // As the first copy, it writes COM16 into the first port line and kNewFileGeometry as its
    // saved place, which the head shows as 300, 150, 728, 934.
    return SnapshotToWrite(state, {"COM16", "9600", "None", "1"}, kNewFileGeometry,
                           Instance::First);
}

TEST(FirstStartFile, ChineseFileIsByteForByteTheProgramsOwn) {
    // Language 2052 selects the Chinese comments, and test::gbkWidth is the column measure used to
    // pad each value to 15 columns.
    EXPECT_EQ(WriteConfigText(firstStart(), 2052, test::gbkWidth),
              std::string(kChineseHead) + textRowLines());
}

TEST(FirstStartFile, EnglishFileIsByteForByteTheProgramsOwn) {
    // Language 1033 selects the English comments, with SingleByteWidth as the column measure.
    EXPECT_EQ(WriteConfigText(firstStart(), 1033, SingleByteWidth),
              std::string(kEnglishHead) + textRowLines());
}

// A main ASC string already set, here 'hello', survives NewFileDefaults. The other values checked
// are the same as the ones in the expected head.
TEST(FirstStartFile, NewFileDefaultsKeepMainStringsAlreadySet) {
    SettingsSnapshot earlier = FormDefaults();
    earlier.MainStringAsc = "hello";
    const SettingsSnapshot state = NewFileDefaults(earlier, "115200");
    EXPECT_EQ(state.MainStringAsc, "hello");
    EXPECT_EQ(state.MainStringHex, "55 55 ");
    EXPECT_EQ(state.CurrentBaudText, "115200");
    EXPECT_EQ(state.RowCount, 32);
    EXPECT_EQ(state.SecondInstancePort, "COM3");
    // savedGeometry lists Left, Top, Height, Width, in the same order as the head's four geometry
    // lines.
    EXPECT_EQ(state.savedGeometry(), (FormGeometry{300, 150, 728, 934}));
}

// One case: the 1-based line of the written file, the value given to the checkbox fields, the
// language code, and the whole line expected there, without its CRLF.
struct BoxComment {
    int line;
    bool checked;
    int language;
    const char* expected;
};

// Lets gtest name each case by its line, state and language in failure output.
void PrintTo(const BoxComment& c, std::ostream* os) {
    *os << "line " << c.line << (c.checked ? " checked" : " unchecked") << " language "
        << c.language;
}

class CheckedBoxComments : public ::testing::TestWithParam<BoxComment> {};

// Lines 18, 21 and 24 name the value they hold; the row lines name their type and number.
TEST_P(CheckedBoxComments, CommentFollowsTheBox) {
    const BoxComment c = GetParam();
    SettingsSnapshot s = FormDefaults();
    s.ListCrLf = s.MainCrLf = s.MainIsHex = c.checked;
    const std::string text = WriteConfigText(s, c.language, test::gbkWidth);
    std::size_t start = 0;
    for (int line = 1; line < c.line; ++line)
        start = text.find("\r\n", start) + 2;
    // Cuts at the next CRLF, so the comparison sees the line without its end.
    EXPECT_EQ(text.substr(start, text.find("\r\n", start) - start), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CheckedBoxComments,
    ::testing::Values(
        BoxComment{18, true, 2052, "1              ;循环发送功能区,添加回车换行字符"},
        BoxComment{18, true, 1033, "1              ;1: Apend Area String Add 0x0D 0x0A 0: disable"},
        BoxComment{21, false, 2052, "0              ;主参数设置区,不添加回车换行字符"},
        BoxComment{21, false, 1033, "0              ;1: Main Area String Add 0x0D 0x0A 0: disable"},
        BoxComment{24, true, 2052, "1              ;HEX,字符串(主参数设置区字符串类型)"},
        BoxComment{24, true, 1033, "1              ;HEX,String type(Main Area)"}));

// Type 1 is written as HEX. Type 2 keeps its number with an 'undef type' comment. Types 7 and -1
// come out as 0 with the ASC comment. Each comment ends with the 1-based row number, so
// RowTypes[1] ends in 2.
TEST(FirstStartFile, RowLinesNameTypeAndRowAndOddTypesAreWrittenAsText) {
    SettingsSnapshot s = FormDefaults();
    s.RowTypes[0] = 1;
    s.RowTypes[1] = 2;
    s.RowTypes[2] = 7;
    s.RowTypes[3] = -1;
    s.RowTypes[299] = 1;
    const std::string text = WriteConfigText(s, 1033, SingleByteWidth);
    EXPECT_NE(text.find("\r\n1              ;HEX,String1\r\n"
                        "2              ;undef type2\r\n"
                        "0              ;ASC,String3\r\n"
                        "0              ;ASC,String4\r\n"),
              std::string::npos);
    // RowTypes[299] is the 300th row, so its line, with its CRLF, ends the file.
    EXPECT_TRUE(text.ends_with("\r\n1              ;HEX,String300\r\n"));
}

} // namespace
} // namespace travik::settings
