#pragma once

#include <array>
#include <string>
#include <string_view>

namespace travik::settings {

// The settings file, in the data directory.
inline constexpr std::string_view kConfigFileName = "mConfig.ini";

constexpr int kSettingLineCount = 24;
constexpr int kMainStringAscLine = 25;
constexpr int kMainStringHexLine = 26;
constexpr int kRowTypeLineCount = 300;
constexpr int kFirstRowTypeLine = 27;
constexpr int kConfigLineCount = 326;

// Left, Top, Height, Width: the order in which mConfig.ini stores a window.
struct FormGeometry {
    int Left = 0;
    int Top = 0;
    int Height = 0;
    int Width = 0;

    friend bool operator==(const FormGeometry&, const FormGeometry&) = default;
};

// One value per line of mConfig.ini, in file order. Texts are UTF-8; the code page is applied
// only where the file's bytes are made or read.
struct SettingsSnapshot {
    std::string FirstInstancePort;                 // 1
    std::string SecondInstancePort;                // 2
    std::string CurrentBaudText;                   // 3
    std::string ParityText;                        // 4: as the parity list names it
    std::string StopBitsText;                      // 5: as the stop-bits list names it
    bool AutoStartSecondInstance = false;          // 6
    bool OpenPortAfterStart = false;               // 7
    int CrcType = 0;                               // 8
    bool HexView = false;                          // 9: the HEX view in front
    std::string CustomBaudRate = "1000000";        // 10: the rate "Custom" stands for
    bool AppendCrc = false;                        // 11: every send appends the CRC
    bool AutoWrap = true;                          // 12: the send list's auto wrap
    int SavedFormLeft = 0;                         // 13
    int SavedFormTop = 0;                          // 14
    int SavedFormHeight = 0;                       // 15
    int SavedFormWidth = 0;                        // 16
    int RowCount = 0;                              // 17
    bool ListCrLf = false;                         // 18: the send list appends CR LF
    int ListCycleLimit = 0;                        // 19
    int MainSendLimit = 100;                       // 20
    bool MainCrLf = true;                          // 21: the main string appends CR LF
    std::string ListInterval = "150";              // 22: the send list's interval, ms
    std::string MainPeriod = "10";                 // 23: the main string's period, ms
    bool MainIsHex = false;                        // 24: the main string is HEX
    std::string MainStringAsc;                     // 25, raw
    std::string MainStringHex;                     // 26, raw
    std::array<int, kRowTypeLineCount> RowTypes{}; // 27 to 326

    FormGeometry savedGeometry() const {
        return {SavedFormLeft, SavedFormTop, SavedFormHeight, SavedFormWidth};
    }

    friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

// The values of a window that has read nothing yet: the form's own defaults.
// Lines 1 to 5 start empty: they belong to the serial line, which SnapshotToWrite fills in.
inline SettingsSnapshot FormDefaults() {
    return SettingsSnapshot{};
}

} // namespace travik::settings
