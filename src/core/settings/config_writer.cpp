/*
 * Builds the text of the settings file from a snapshot. First come 24 setting lines in a fixed
 * order, each value padded to kValueWidth and followed by its comment. Then come the ASC and HEX
 * main strings, unpadded. Last is one numbered row-type line per list row. settingValues fixes the
 * order, so line n of the file holds settings[n - 1].
 */
#include "core/settings/config_writer.h"

#include "core/settings/config_comments.h"
#include "core/settings/value_rules.h"

#include <array>
#include <string_view>

namespace travik::settings {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Dropping CR and LF keeps each value on a single line, so the number of lines and the position of
// every setting stay fixed.
std::string withoutLineBreaks(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c != '\r' && c != '\n')
            out.push_back(c);
    }
    return out;
}

std::string boxValue(bool checked) {
    return checked ? "1" : "0";
}

std::string_view rowTypeComment(int rowType) {
    switch (rowType) {
    case 1:
        return ";HEX,String";
    case 2:
        return ";undef type";
    default:
        return ";ASC,String";
    }
}

// Boxes become "1" or "0", numbers become decimal text and texts are taken as they are; the order
// of the entries is the order of the lines in the file.
std::array<std::string, kSettingLineCount> settingValues(const SettingsSnapshot& s) {
    return {
        s.FirstInstancePort,
        s.SecondInstancePort,
        s.CurrentBaudText,
        s.ParityText,
        s.StopBitsText,
        boxValue(s.AutoStartSecondInstance),
        boxValue(s.OpenPortAfterStart),
        std::to_string(s.CrcType),
        boxValue(s.HexView),
        s.CustomBaudRate,
        boxValue(s.AppendCrc),
        boxValue(s.AutoWrap),
        std::to_string(s.SavedFormLeft),
        std::to_string(s.SavedFormTop),
        std::to_string(s.SavedFormHeight),
        std::to_string(s.SavedFormWidth),
        std::to_string(s.RowCount),
        boxValue(s.ListCrLf),
        std::to_string(s.ListCycleLimit),
        std::to_string(s.MainSendLimit),
        boxValue(s.MainCrLf),
        s.ListInterval,
        s.MainPeriod,
        boxValue(s.MainIsHex),
    };
}

// Lines whose comment depends on the box they store.
bool commentBox(const SettingsSnapshot& s, int line) {
    switch (line) {
    case 18:
        return s.ListCrLf;
    case 21:
        return s.MainCrLf;
    case 24:
        return s.MainIsHex;
    default:
        return true;
    }
}

} // namespace

std::string WriteConfigText(const SettingsSnapshot& values, int uiLanguage,
                            const AnsiWidth& widthOf) {
    std::string out;
    out.reserve(16 * 1024);
    const auto settings = settingValues(values);
    for (int line = 1; line <= kSettingLineCount; ++line) {
        out += PadToWidth(withoutLineBreaks(settings[line - 1]), kValueWidth, widthOf);
        out += SettingComment(line, commentBox(values, line), uiLanguage);
        out += kLineEnd;
    }
    out += withoutLineBreaks(values.MainStringAsc);
    out += kLineEnd;
    out += withoutLineBreaks(values.MainStringHex);
    out += kLineEnd;
    for (int row = 1; row <= kRowTypeLineCount; ++row) {
        // The type is normalised before it is written, and its comment follows: 1 gives
        // ";HEX,String", 2 gives ";undef type" and anything else ";ASC,String". Row 7 of type 1
        // becomes "1" padded to 15 columns, then ";HEX,String7" and CR LF.
        const int type = NormaliseRowType(values.RowTypes[row - 1]);
        out += PadToWidth(std::to_string(type), kValueWidth, widthOf);
        out += rowTypeComment(type);
        out += std::to_string(row);
        out += kLineEnd;
    }
    return out;
}

} // namespace travik::settings
