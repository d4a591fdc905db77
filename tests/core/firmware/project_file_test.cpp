#include "core/firmware/bootloader_texts.h"
#include "core/firmware/project_file.h"
#include "support/project_file_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::JoinLines;
using travik::test::ProjectFileLines;

const std::string kPath = "C:\\fw\\build\\app.mot";

// Widens ASCII text to UTF-16 after its byte-order mark: 'A' becomes 41 00 little-endian or 00 41
// big-endian.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// A value read, or the fault and the line it names.
struct Expect {
    std::optional<std::string> value;
    // Read only when value is empty; TooShort is merely the default.
    ProjectFault fault = ProjectFault::TooShort;
    std::size_t line = 0;
};

Expect Ok(const std::string& value) {
    return {value};
}

Expect Fault(ProjectFault fault, std::size_t line) {
    return {std::nullopt, fault, line};
}

struct Case {
    const char* name;
    std::string text;
    Expect path;
    Expect port;
    // The rate text expected when the port is read; nullopt means the entry has no rate at all.
    std::optional<std::string> baud = "115200";
};

const std::vector<std::string> kLines = ProjectFileLines("COM3, 115200", kPath + ",0x20000");

// line is 1-based, like the fault lines, so With(47, ...) replaces kLines[46], the path line.
std::vector<std::string> With(std::size_t line, const std::string& text) {
    std::vector<std::string> lines = kLines;
    lines[line - 1] = text;
    return lines;
}

const Case kCases[] = {
    {"CrLf", JoinLines(kLines, "\r\n"), Ok(kPath), Ok("COM3")},
    {"Lf", JoinLines(kLines, "\n"), Ok(kPath), Ok("COM3")},
    {"Cr", JoinLines(kLines, "\r"), Ok(kPath), Ok("COM3")},
    {"NoFinalLineEnd", JoinLines(kLines, "\n").substr(0, JoinLines(kLines, "\n").size() - 1),
     Ok(kPath), Ok("COM3")},
    {"Utf8Bom", "\xEF\xBB\xBF" + JoinLines(kLines, "\r\n"), Ok(kPath), Ok("COM3")},
    {"Utf16LeBom", Utf16(JoinLines(kLines, "\r\n"), false), Ok(kPath), Ok("COM3")},
    {"Utf16BeBom", Utf16(JoinLines(kLines, "\n"), true), Ok(kPath), Ok("COM3")},
    {"LastMotCommaEndsThePath", JoinLines(With(47, "/fw/a.mot,b.mot,c.mot"), "\n"),
     Ok("/fw/a.mot,b.mot"), Ok("COM3")},
    {"PathOfJustMot", JoinLines(With(47, ".mot,"), "\n"), Ok(".mot"), Ok("COM3")},
    {"FortySevenLines", JoinLines(ProjectFileLines("COM3, 115200", kPath + ",", 47), "\r\n"),
     Ok(kPath), Ok("COM3")},
    {"FortySixLines", JoinLines(ProjectFileLines("COM3, 115200", kPath + ",", 46), "\r\n"),
     Fault(ProjectFault::TooShort, 47), Ok("COM3")},
    {"NineteenLines", JoinLines(ProjectFileLines("COM3, 115200", "", 19), "\r\n"),
     Fault(ProjectFault::TooShort, 47), Fault(ProjectFault::TooShort, 20)},
    {"EmptyFile", "", Fault(ProjectFault::TooShort, 47), Fault(ProjectFault::TooShort, 20)},
    {"MotWithoutComma", JoinLines(With(47, kPath), "\n"), Fault(ProjectFault::NoMotPath, 47),
     Ok("COM3")},
    {"HexImage", JoinLines(With(47, "C:\\fw\\app.hex,1"), "\n"), Fault(ProjectFault::NoMotPath, 47),
     Ok("COM3")},
    {"NoFileInfoHeader", JoinLines(With(46, "[FILES]"), "\n"),
     Fault(ProjectFault::NoSectionHeader, 46), Ok("COM3")},
    {"NoCommunicationHeader", JoinLines(With(19, "[COMMUNICATION]"), "\n"), Ok(kPath),
     Fault(ProjectFault::NoSectionHeader, 19)},
    {"NoSerialPortEntry", JoinLines(With(20, "Serial= COM3, 115200"), "\n"), Ok(kPath),
     Fault(ProjectFault::NoSerialPortEntry, 20)},
    {"NoPortBeforeTheRate", JoinLines(With(20, "Serial Port= , 115200"), "\n"), Ok(kPath),
     Fault(ProjectFault::NoPort, 20)},
    {"EntryWithoutValue", JoinLines(With(20, "Serial Port"), "\n"), Ok(kPath),
     Fault(ProjectFault::NoPort, 20)},
    {"PortAndRate", JoinLines(With(20, "Serial Port= COM12, 921600"), "\n"), Ok(kPath), Ok("COM12"),
     "921600"},
    {"TwoCommaPairs", JoinLines(With(20, "Serial Port= COM3, 115200, x"), "\n"), Ok(kPath),
     Ok("COM3"), "115200, x"},
    {"PortWithoutRate", JoinLines(With(20, "Serial Port= COM12"), "\n"), Ok(kPath), Ok("COM12"),
     std::nullopt},
    {"AnySeparatorAfterTheName", JoinLines(With(20, "Serial Port: COM7, 57600"), "\n"), Ok(kPath),
     Ok("COM7"), "57600"},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ProjectFileRead : public ::testing::TestWithParam<Case> {};

TEST_P(ProjectFileRead, TakesThePathAndThePortOrNamesWhatIsMissing) {
    const Case& c = GetParam();
    const ProjectFile project = ReadProjectFile(c.text);
    if (c.path.value) {
        // gtest evaluates a streamed message only when its assertion fails, so these messages read
        // error() or the value only when it is there.
        ASSERT_TRUE(project.imagePath) << "fault on line " << project.imagePath.error().line;
        EXPECT_EQ(*project.imagePath, *c.path.value);
    } else {
        ASSERT_FALSE(project.imagePath) << *project.imagePath;
        EXPECT_EQ(project.imagePath.error().fault, c.path.fault);
        EXPECT_EQ(project.imagePath.error().line, c.path.line);
    }
    if (c.port.value) {
        ASSERT_TRUE(project.serial) << "fault on line " << project.serial.error().line;
        EXPECT_EQ(project.serial->port, *c.port.value);
        EXPECT_EQ(project.serial->baudText, c.baud);
    } else {
        ASSERT_FALSE(project.serial) << project.serial->port;
        EXPECT_EQ(project.serial.error().fault, c.port.fault);
        EXPECT_EQ(project.serial.error().line, c.port.line);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectFileRead, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectFileText, LineCountFollowsTheLineEnds) {
    EXPECT_EQ(ProjectLines("a\r\nb\r\n").size(), 2u);
    // "\r\r" is two line ends around an empty line, and in "\n\r\n" the LF and the CRLF end
    // separate lines; empty lines are kept, and LF followed by CR is not one line end.
    EXPECT_EQ(ProjectLines("a\r\rb").size(), 3u);
    EXPECT_EQ(ProjectLines("a\n\r\nb").size(), 3u);
    EXPECT_EQ(ProjectLines("").size(), 0u);
    // For a 46-line file, both the file and the path fault report 46 lines, the count the TooShort
    // text quotes.
    const ProjectFile shortFile =
        ReadProjectFile(JoinLines(ProjectFileLines("COM3, 9600", kPath + ",", 46), "\n"));
    EXPECT_EQ(shortFile.lineCount, 46u);
    EXPECT_EQ(shortFile.imagePath.error().lineCount, 46u);
}

// A path with non-ASCII characters: as UTF-8 with or without a byte-order mark, and as UTF-16,
// it comes out in UTF-8; in an 8-bit code page its bytes are kept for the caller to decode.
TEST(ProjectFileText, NonAsciiPathsKeepTheirEncodingKnown) {
    const std::string utf8Path = "/home/工程/固件.mot";
    const std::string utf8Text = JoinLines(ProjectFileLines("COM3, 9600", utf8Path + ","), "\r\n");
    // Read as UTF-8, with or without its mark, the text sets utf8 and the path comes back byte for
    // byte.
    for (const std::string& text : {utf8Text, "\xEF\xBB\xBF" + utf8Text}) {
        const ProjectFile project = ReadProjectFile(text);
        EXPECT_TRUE(project.utf8);
        ASSERT_TRUE(project.imagePath);
        EXPECT_EQ(*project.imagePath, utf8Path);
    }
    // UTF-16LE built by hand: each code unit low byte first, after the FF FE mark, ending in CR LF
    // as 16-bit units; ProjectLines must give one line in UTF-8.
    std::string utf16 = "\xFF\xFE";
    for (char16_t unit : std::u16string(u"\u56fa\u4ef6")) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    EXPECT_EQ(ProjectLines(utf16 + std::string("\r\0\n\0", 4)), std::vector<std::string>{"固件"});

    const std::string gbkPath = "C:\\\xB9\xCC\xBC\xFE.mot"; // 固件 in GBK
    const ProjectFile gbk =
        ReadProjectFile(JoinLines(ProjectFileLines("COM3, 9600", gbkPath + ","), "\r\n"));
    // These bytes are not taken as UTF-8, so utf8 is false and the path keeps its bytes unchanged.
    EXPECT_FALSE(gbk.utf8);
    ASSERT_TRUE(gbk.imagePath);
    EXPECT_EQ(*gbk.imagePath, gbkPath);
}

TEST(ProjectFileText, NamesAndRates) {
    // The name is what follows the last backslash or slash, or the whole text when there is
    // neither.
    EXPECT_EQ(ImageFileName("C:\\fw\\build\\app.mot"), "app.mot");
    EXPECT_EQ(ImageFileName("/home/u/fw/app.mot"), "app.mot");
    EXPECT_EQ(ImageFileName("app.mot"), "app.mot");
    // Each listed rate maps to a fixed ordinal, and blanks around the number are ignored. Anything
    // after the number, such as TwoCommaPairs' "115200, x", or a rate not in the list gives none.
    EXPECT_EQ(ProjectBaudOrdinal("921600"), 20);
    EXPECT_EQ(ProjectBaudOrdinal("115200"), 14);
    EXPECT_EQ(ProjectBaudOrdinal(" 9600 "), 7);
    for (const char* unknown : {"115200, x", "Custom", "", "115201", "fast"})
        EXPECT_EQ(ProjectBaudOrdinal(unknown), std::nullopt) << unknown;
}

// Each message names the line a project file lacks, in both languages.
TEST(ProjectFileText, ProblemsNameTheLine) {
    for (ProjectFault fault :
         {ProjectFault::TooShort, ProjectFault::NoSectionHeader, ProjectFault::NoSerialPortEntry,
          ProjectFault::NoPort, ProjectFault::NoMotPath}) {
        for (int language : {1033, 2052}) {
            const std::string text = ProjectProblemText({fault, 47, 46}, language);
            EXPECT_NE(text.find("47"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(ProjectProblemText({ProjectFault::TooShort, 47, 46}, 1033),
              "The project file has only 46 lines: the image path belongs on line 47.");
    // The NoMotPath text quotes only the line; the count of 52 does not appear in it.
    EXPECT_EQ(ProjectProblemText({ProjectFault::NoMotPath, 47, 52}, 1033),
              "Line 47 of the project file holds no image path followed by \".mot,\".");
}

} // namespace
