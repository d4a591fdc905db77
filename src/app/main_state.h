#pragma once

#include "core/app/housekeeping_state.h"
#include "core/common/localized_text.h"
#include "core/discovery/chip_type.h"
#include "core/terminal/crc_kind.h"
#include "core/terminal/receive_buffer.h"

#include <QString>
#include <array>
#include <cstdint>

namespace travik {

inline const QString FirstInstanceTitle = QStringLiteral("Travik : 1");
inline const QString SecondInstanceTitle = QStringLiteral("Travik : 2");

// What several subsystems share, under the names the handlers use, in blocks by subsystem.
// Owned by the main window; what only one subsystem uses is in its module.
struct MainState {
    // Instance role, decided once at start.
    int InstanceIndex = 0;
    QString MainWindowTitle;
    QString ModulePath;
    QString ModuleBaseName;

    // Window life.
    int UiLanguage = 1033;
    int CommandLineMode = 0;
    int ConfigReady = 0;
    QString DataDirectory;
    int ListPanelWidth = 530;
    int MoveSaveCountdown = 5;
    app::HousekeepingState Housekeeping;

    // Timing of the main-string send and of transfers, in milliseconds.
    std::int64_t SendStartTime = 0;
    std::int64_t SendEndTime = 0;
    std::int64_t SendElapsed = 0;

    // Port and devices.
    discovery::ChipTypeTable ChipTypeByComNumber = [] {
        discovery::ChipTypeTable table;
        table.fill(discovery::ChipTypeCode::Unknown);
        return table;
    }();

    // Port connection.
    QString CurrentPortName;
    QString CurrentBaudText;
    int PortListReady = 0;
    int BaudListReady = 0;

    // Reception.
    terminal::RxBuffer RxBuffer;
    bool ViewSuspended = false;

    // Sending.
    std::uint32_t BytesSent = 0;
    int StringsSent = 0;
    terminal::CrcChoice CrcType;
    terminal::LastCrc LastCrc;
    QString MainStringAsc;
    QString MainStringHex;
    int MainSendLimit = 100;

    // Settings file.
    bool AutoStartSecondInstance = false;
    bool OpenPortAfterStart = false;
    int RowCount = 0;
    int ListCycleLimit = 0;
    std::array<int, 300> RowTypes{};

    bool IsFirstInstance() const { return MainWindowTitle == FirstInstanceTitle; }
    bool IsSecondInstance() const {
        return InstanceIndex == 1 && MainWindowTitle == SecondInstanceTitle;
    }
    bool Chinese() const { return UiLanguage == kChineseLanguage; }
};

} // namespace travik
