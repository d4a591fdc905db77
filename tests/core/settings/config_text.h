#pragma once

#include <string>
#include <vector>

namespace travik::settings::test {

// Chinese characters are two bytes wide in GBK, everything here else one.
inline int gbkWidth(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

// A setting line as the writer lays it out: a value without a comment gets one in its column.
inline std::string withComment(const std::string& line) {
    if (line.find(';') != std::string::npos)
        return line;
    return line + std::string(line.size() < 15 ? 15 - line.size() : 0, ' ') + ";comment";
}

// A settings file of `count` lines: the given lines first, then row-type lines of type 0.
inline std::string configText(std::vector<std::string> head, int count,
                              const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const bool given = i < static_cast<int>(head.size());
        const std::string line = given ? head[static_cast<std::size_t>(i)] : std::string();
        if (i == 24 || i == 25)
            text += line;
        else if (given || i < 24)
            text += withComment(line);
        else
            text += "0              ;ASC,String" + std::to_string(i - 25);
        text += lineEnd;
    }
    return text;
}

} // namespace travik::settings::test
