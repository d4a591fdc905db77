#pragma once

#include "core/terminal/crc_kind.h"
#include "terminal/send_pipeline.h"
#include "terminal/terminal_host.h"

#include <QEvent>
#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QObject;

namespace travik {

class PreciseTimer;

// The main window's controls of the main string and its CRC, and the timer of its timed send,
// whose ticks are posted to `tickTarget` as `tickEvent`.
struct MainStringControls {
    QLineEdit* Edit_Main = nullptr;
    QLineEdit* Edit_Main_Timer = nullptr;
    QCheckBox* CheckBoxM001 = nullptr;
    QCheckBox* CheckBoxM002 = nullptr;
    QCheckBox* CheckBoxM003 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBoxM301 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QCheckBox* Break1 = nullptr;
    PreciseTimer* MmTimer = nullptr;
    QObject* tickTarget = nullptr;
    QEvent::Type tickEvent = QEvent::None;
};

// What the main string shares with the settings file and the transfers.
struct MainStringState {
    terminal::CrcChoice& CrcType;
    QString& MainStringAsc;
    QString& MainStringHex;
    int& MainSendLimit;
    std::int64_t& SendStartTime;
    std::int64_t& SendEndTime;
    std::int64_t& SendElapsed;
};

// The main string: its single and timed send, its two stored forms (text and HEX), the CRC
// kind and typed characters. The main window's handlers forward here.
class MainString {
public:
    MainString(const MainStringControls& controls, MainStringState state, TerminalHost& host,
               SendPipeline& pipeline);

    void ShowLastCrc();
    void ComboBox3Change();
    void CheckBoxM301Click();
    void SendString(QLineEdit* edit, bool hex, bool crlf);
    void ButtonM201Click();
    void CheckBoxM001Click();
    void MainSendTick();
    void Edit_MainChange();
    void CheckBoxM002Click();
    void CheckBoxM003Click();
    void SendTypedChar(const QString& key);

private:
    // The string is no longer than one frame carries, in the bytes of the code page or of the
    // HEX text.
    bool fitsOneFrame(const QString& text) const;

    MainStringControls c_;
    MainStringState s_;
    TerminalHost& host_;
    SendPipeline& pipeline_;
    // The timed send's sends still to go.
    int MainSendsLeft_ = 0;
};

} // namespace travik
