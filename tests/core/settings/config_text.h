#pragma once

#include <string>
#include <vector>

namespace travik::settings::test {

// Chinese characters are two bytes wide in GBK, everything here else one.
inline int gbkWidth(char32_t c) {
    return c < 0x80 ? 1 : 2;
}

// A settings file of `count` lines: the given lines first, then row-type lines of type 0.
inline std::string configText(std::vector<std::string> head, int count,
                              const std::string& lineEnd = "\r\n") {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(head.size()))
            text += head[static_cast<std::size_t>(i)];
        else if (i >= 26)
            text += "0              ;ASC,String" + std::to_string(i - 25);
        text += lineEnd;
    }
    return text;
}

} // namespace travik::settings::test
