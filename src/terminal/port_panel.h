#pragma once

#include "core/common/expected.h"
#include "core/settings/save_gates.h"
#include "core/terminal/line_errors.h"
#include "core/terminal/status_texts.h"
#include "platform/serial_port.h"
#include "terminal/terminal_host.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace travik {

class ComPort;
class DeviceDiscovery;
class PortSession;

// The main window's controls of the port connection.
struct PortPanelControls {
    QComboBox* portList = nullptr;
    QComboBox* baudList = nullptr;
    QLineEdit* customBaud = nullptr;
    QComboBox* parityList = nullptr;
    QComboBox* stopBitsList = nullptr;
    // The device line of the chosen port.
    QLabel* deviceLine = nullptr;
    QCheckBox* dtrBox = nullptr;
    QCheckBox* rtsBox = nullptr;
    QCheckBox* breakBox = nullptr;
};

// What the port connection needs of the main window beyond the terminal's common part.
class PortPanelHost : public virtual TerminalHost {
public:
    // The port is gone or was never there: the lamp is off and the device list's button free.
    virtual void showPortReset() = 0;
    // The break box, which stands 100 right of and 150 below the window's corner.
    virtual void tellAboutBreak(const QString& text) = 0;

protected:
    ~PortPanelHost() = default;
};

// The port connection: the port and rate lists, the line settings, the modem lines and the
// line's events. The port remembered for the next start and its rate are kept here.
class PortPanel {
public:
    PortPanel(const PortPanelControls& controls, PortPanelHost& host,
              settings::SettingsSaver& settings, ComPort& port, PortSession& session,
              DeviceDiscovery& discovery);

    // The port is gone or was never there: closed, lamp off, caption reset, port text empty.
    void resetPort();
    void fillPortList();
    void selectCurrentPort();
    void fillBaudList();
    void selectCurrentBaud();
    void applyPortSettings();
    // The port and baud lists built afresh and the line settings applied, as at start.
    void fillPortAndBaudLists();
    // While the lists are rebuilt step by step, a choice shown in them is not applied.
    void beginListRebuild();
    void endListRebuild();

    // An item picked in a list, or the custom rate edited: applied, then saved.
    void portPicked();
    void baudPicked();
    void customRateEdited();
    void parityPicked();
    void stopBitsPicked();
    // A choice made in the workbook editor's copy of a list, by its text: applied as a pick in
    // the list here is, without the save, unless the port has it already (the data bits, which
    // only the editor chooses, by their number). Each returns what the port then has, as the
    // editor's list shows it. A choice the list here lacks changes nothing: a rate the rate list
    // lacks (the editor copied it before another port was chosen) returns the rate in force, so
    // the editor never shows a rate the port does not run.
    QString applyPortIfNew(const QString& port);
    QString applyBaudIfNew(const QString& rate);
    QString applyDataBitsIfNew(const QString& bits);
    QString applyParityIfNew(const QString& parity);
    QString applyStopBitsIfNew(const QString& stopBits);
    // A port chosen elsewhere than in the list (a project file's), as a pick in the list.
    void choosePort(const QString& port);
    // A rate chosen elsewhere than in the list (a project file's): shown as its item, or as
    // "Custom" with the rate in the custom-rate edit when the list lacks it, and remembered and
    // saved as a choice in the list is, so that a rebuilt or reloaded list keeps it.
    Expected<void, SerialError> selectBaudRate(int ordinal);

    // The modem line boxes changed: applied to the open line.
    void applyDtr();
    void applyRts();
    void applyBreak();
    // The RTS, DTR and break settings applied to the open line, as a transfer starts it.
    void applyModemLines();
    // The open port refused a line setting: status panel 0 names the setting and the reason,
    // and with the refused value, what the port keeps.
    void reportLineSetting(terminal::LineSettingKind setting,
                           const Expected<void, SerialError>& applied);
    void reportLineSetting(terminal::LineSettingKind setting, const QString& refused,
                           const Expected<void, SerialError>& applied);

    // The line's events.
    void breakArrived();
    void lineErrorsArrived(LineErrorSet errors);

    // The port and rate lists, which the workbook editor repeats.
    QComboBox* portList() const { return c_.portList; }
    QComboBox* baudList() const { return c_.baudList; }
    // The texts the settings file keeps. The custom rate set here is taken as if typed; the
    // parity and the stop bits show the item of their text, whatever its case, and are not
    // applied to the line.
    QString customRateText() const;
    void setCustomRateText(const QString& text);
    QString parityText() const;
    void showParityText(const QString& text);
    QString stopBitsText() const;
    void showStopBitsText(const QString& text);

    // The port and rate remembered for the next start.
    const QString& currentPortName() const { return currentPortName_; }
    void setCurrentPortName(const QString& port) { currentPortName_ = port; }
    const QString& currentBaudText() const { return currentBaudText_; }
    void setCurrentBaudText(const QString& baud) { currentBaudText_ = baud; }

private:
    // What choosing an item of the port, baud, parity and stop-bits lists does to the line,
    // without the save that follows a pick in the list.
    void applyPortChoice();
    void applyBaudChoice();
    void applyParityChoice();
    void applyStopBitsChoice();
    // The port list shows a port's name, and its item when the list has one: true when it has.
    // A list that lacks the port keeps the name as its text.
    bool showPort(const QString& port);
    // The rate list shows the rate the port has, the one kept when a choice was refused.
    void showBaudInForce();
    // The rate an ordinal stands for, a "Custom" one by the port's custom rate.
    QString rateOfOrdinal(int ordinal) const;
    // The value of a line setting the port has now.
    QString settingInForce(terminal::LineSettingKind setting) const;
    // The choice in a list of line settings, applied to the line: a refusal is reported, and the
    // list shows again what the port keeps.
    void reportListChoice(QComboBox* list, terminal::LineSettingKind setting,
                          const Expected<void, SerialError>& applied);

    PortPanelControls c_;
    PortPanelHost& host_;
    settings::SettingsSaver& settings_;
    ComPort& port_;
    PortSession& session_;
    DeviceDiscovery& discovery_;
    QString currentPortName_;
    QString currentBaudText_;
    // A pick in the port list, or in the rate list and its custom edit, is applied.
    bool portListReady_ = false;
    bool baudListReady_ = false;
};

} // namespace travik
