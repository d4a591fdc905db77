#pragma once

#include "core/common/expected.h"
#include "core/discovery/chip_type.h"
#include "core/discovery/device_list.h"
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
class PortDiscovery;
class PortSession;

// The main window's controls of the port connection.
struct PortPanelControls {
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit515 = nullptr;
    QComboBox* ComComboBox1 = nullptr;
    QComboBox* ComComboBox2 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* DTR1 = nullptr;
    QCheckBox* RTS1 = nullptr;
    QCheckBox* Break1 = nullptr;
};

// What the port connection shares with the settings file, the discovery and the start-up.
struct PortPanelState {
    discovery::ChipTypeTable& ChipTypeByComNumber;
    QString& CurrentPortName;
    QString& CurrentBaudText;
    int& PortListReady;
    int& BaudListReady;
};

// What the port connection needs of the main window beyond the terminal's common part.
class PortPanelHost : public virtual TerminalHost {
public:
    // The device list built afresh from what is plugged in now.
    virtual void fillDeviceList() = 0;
    virtual const discovery::DeviceList& devices() const = 0;
    // The port is gone or was never there: the lamp is off and the device list's button free.
    virtual void showPortReset() = 0;
    // The break box, which stands 100 right of and 150 below the window's corner.
    virtual void tellAboutBreak(const QString& text) = 0;

protected:
    ~PortPanelHost() = default;
};

// The port connection: the port and rate lists, the line settings, open and close, the modem
// lines and the line's events. The main window's handlers forward here.
class PortPanel {
public:
    PortPanel(const PortPanelControls& controls, PortPanelState state, PortPanelHost& host,
              ComPort& port, PortSession& session, PortDiscovery& discovery);

    void ResetPort();
    void FillPortList();
    void SelectCurrentPort();
    void FillBaudList();
    void SelectCurrentBaud();
    void ApplyPortSettings();
    void FillPortAndBaudLists();
    void ButtonM200Click();
    void ComboBox1Change();
    void ApplyPortChoice();
    void ComboBox2Change();
    void ApplyBaudChoice();
    void Edit515Change();
    void ComComboBox1Change();
    void ApplyParityChoice();
    void ComComboBox2Change();
    void ApplyStopBitsChoice();
    Expected<void, SerialError> SelectBaudRate(int ordinal);
    void Disconnect1Click();
    void DTR1Click();
    void RTS1Click();
    void Break1Click();
    void ReportLineSetting(terminal::LineSettingKind setting,
                           const Expected<void, SerialError>& applied);
    // A line setting's value the open port refused: panel 0 names it, the line's reason and
    // the value the port keeps.
    void ReportLineSetting(terminal::LineSettingKind setting, const QString& refused,
                           const Expected<void, SerialError>& applied);

    void ComPort1Break();
    void ComPort1Error(LineErrorSet errors);

private:
    // The rate list shows the rate the port has, the one kept when a choice was refused.
    void ShowBaudInForce();
    // The rate an ordinal stands for, a "Custom" one by the port's custom rate.
    QString RateOfOrdinal(int ordinal) const;
    // The value of a line setting the port has now.
    QString SettingInForce(terminal::LineSettingKind setting) const;

    PortPanelControls c_;
    PortPanelState s_;
    PortPanelHost& host_;
    ComPort& port_;
    PortSession& session_;
    PortDiscovery& discovery_;
    // The COM number of the port chosen last.
    int CurrentComNumber_ = 0;
};

} // namespace travik
