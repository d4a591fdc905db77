#pragma once

#include <string>
#include <vector>

namespace travik::test {

// The lines of a toolbox project file (.rbl) of `lineCount` lines: the serial port entry on
// line 20 and the image line on line 47, counted from 1, among lines of other settings.
inline std::vector<std::string> ProjectFileLines(const std::string& serialValue,
                                                 const std::string& imageLine,
                                                 std::size_t lineCount = 52) {
    std::vector<std::string> lines;
    lines.push_back("[PROJECT_INFO]");
    lines.push_back("Project Name= lpuart_hello_world_s32k14x");
    lines.push_back("Toolbox Version= 4.2.0");
    while (lines.size() < 18)
        lines.push_back("Setting" + std::to_string(lines.size()) + "= 0");
    lines.push_back("[COMMUNICATION_SETUP]");
    lines.push_back("Serial Port= " + serialValue);
    lines.push_back("Timeout= 1000");
    while (lines.size() < 45)
        lines.push_back("Option" + std::to_string(lines.size()) + "= 1");
    lines.push_back("[FILE_INFO]");
    lines.push_back(imageLine);
    while (lines.size() < lineCount)
        lines.push_back("Entry" + std::to_string(lines.size()) + "= x");
    lines.resize(lineCount);
    return lines;
}

// Lines joined with `end` after each.
inline std::string JoinLines(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// A project file naming a port at a rate and an image, with CR LF line ends.
inline std::string ProjectFileText(const std::string& port, const std::string& imagePath,
                                   const std::string& baud = "115200") {
    return JoinLines(ProjectFileLines(port + ", " + baud, imagePath + ",1"), "\r\n");
}

} // namespace travik::test
