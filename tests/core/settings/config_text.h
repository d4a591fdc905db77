#pragma once

#include "core/settings/settings_snapshot.h"

#include <cstddef>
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

// Every line away from the form's defaults, texts at the full 15 columns.
inline SettingsSnapshot everySettingChanged() {
    SettingsSnapshot s;
    s.FirstInstancePort = "COM123456789012";
    s.SecondInstancePort = "COM6";
    s.CurrentBaudText = "921600";
    s.ParityText = "Even";
    s.StopBitsText = "1.5";
    s.AutoStartSecondInstance = true;
    s.OpenPortAfterStart = true;
    s.CrcType = 4;
    s.HexView = true;
    s.CustomBaudRate = "123456789012345";
    s.AppendCrc = true;
    s.AutoWrap = false;
    s.SavedFormLeft = -8;
    s.SavedFormTop = 40;
    s.SavedFormHeight = 900;
    s.SavedFormWidth = 1500;
    s.RowCount = 300;
    s.ListCrLf = true;
    s.ListCycleLimit = 7;
    s.MainSendLimit = 0;
    s.MainCrLf = false;
    s.ListInterval = "20";
    s.MainPeriod = "1000";
    s.MainIsHex = true;
    s.MainStringAsc = "  hello ; world  ";
    s.MainStringHex = "01 02 0A 0D ";
    for (std::size_t i = 0; i < s.RowTypes.size(); ++i)
        s.RowTypes[i] = static_cast<int>(i % 3);
    return s;
}

} // namespace travik::settings::test
