#pragma once

#include <array>
#include <string>

namespace travik::settings {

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
    std::string ParityText;                        // 4: item text of ComComboBox1
    std::string StopBitsText;                      // 5: item text of ComComboBox2
    bool AutoStartSecondInstance = false;          // 6
    bool OpenPortAfterStart = false;               // 7
    int CrcType = 0;                               // 8
    bool CheckBoxM300 = false;                     // 9: HEX view
    std::string Edit515 = "1000000";               // 10: custom baud rate
    bool CheckBoxM301 = false;                     // 11: append CRC
    bool CheckBoxM302 = true;                      // 12
    int SavedFormLeft = 0;                         // 13
    int SavedFormTop = 0;                          // 14
    int SavedFormHeight = 0;                       // 15
    int SavedFormWidth = 0;                        // 16
    int RowCount = 0;                              // 17
    bool CheckBox_Strings_002 = false;             // 18: list CR LF
    int ListCycleLimit = 0;                        // 19
    int MainSendLimit = 100;                       // 20
    bool CheckBoxM003 = true;                      // 21: main string CR LF
    std::string Edit_Strings_Timer = "150";        // 22: list interval, ms
    std::string Edit_Main_Timer = "10";            // 23: main-string period, ms
    bool CheckBoxM002 = false;                     // 24: main string is HEX
    std::string MainStringAsc;                     // 25, raw
    std::string MainStringHex;                     // 26, raw
    std::array<int, kRowTypeLineCount> RowTypes{}; // 27 to 326

    FormGeometry savedGeometry() const {
        return {SavedFormLeft, SavedFormTop, SavedFormHeight, SavedFormWidth};
    }

    friend bool operator==(const SettingsSnapshot&, const SettingsSnapshot&) = default;
};

// The globals and controls of a window that has read nothing yet: the form's own defaults.
// Lines 1 to 5 start empty: they belong to the serial line, which SnapshotToWrite fills in.
inline SettingsSnapshot FormDefaults() {
    return SettingsSnapshot{};
}

} // namespace travik::settings
