#pragma once

#include "core/settings/save_gates.h"
#include "terminal/terminal_host.h"

#include <QEvent>
#include <QString>

class QCheckBox;
class QLineEdit;
class QObject;

namespace travik {

class PortSession;
class PreciseTimer;
class Reception;
class SendPipeline;

// The main window's controls of the main string, and the timer of its timed send, whose ticks
// are posted to `tickTarget` as `tickEvent`.
struct MainStringControls {
    QLineEdit* text = nullptr;
    QLineEdit* period = nullptr;
    QCheckBox* timedSendBox = nullptr;
    QCheckBox* hexBox = nullptr;
    QCheckBox* crlfBox = nullptr;
    // "Package": a break on the line before each frame.
    QCheckBox* breakHeaderBox = nullptr;
    // The line's break box: while it is checked, the timed send pulses a break instead.
    QCheckBox* breakBox = nullptr;
    PreciseTimer* timer = nullptr;
    QObject* tickTarget = nullptr;
    QEvent::Type tickEvent = QEvent::None;
};

// The main string: its single and timed send, its two stored forms (text and HEX) and typed
// characters. A send on a closed port opens it first.
class MainString {
public:
    MainString(const MainStringControls& controls, TerminalHost& host,
               settings::SettingsSaver& settings, PortSession& session, SendPipeline& pipeline,
               Reception& reception);

    // A text sent once as the main string is, framed with the CRC and the break it takes.
    void sendText(const QString& text, bool hex, bool crlf);
    // The send button: the string once, on a port opened first when it is closed.
    void send();
    // The timed send box changed: the timed send starts (on a period the timer can run) or
    // stops, showing the time it ran.
    void startOrStopTimedSend();
    void sendTick();
    void stopTimedSend();
    // The edit changed: its text is kept as the form the HEX box picks, and saved.
    void storeText();
    // The HEX box changed: the edit shows the form it picks.
    void showPickedForm();
    // The CR LF box changed: saved.
    void crlfToggled();
    void sendTypedCharacter(const QString& key);

    // The two stored forms, as the settings file keeps them.
    const QString& textForm() const { return textForm_; }
    const QString& hexForm() const { return hexForm_; }
    void setTextForm(const QString& text) { textForm_ = text; }
    void setHexForm(const QString& text) { hexForm_ = text; }
    // How many sends a timed send makes; 0 sends until stopped.
    int sendLimit() const { return sendLimit_; }
    void setSendLimit(int limit) { sendLimit_ = limit; }
    // The boxes and the period the settings file keeps: set here, each behaves as if the user
    // changed it.
    bool hexPicked() const;
    void pickHex(bool hex);
    bool appendsCrLf() const;
    void setAppendsCrLf(bool crlf);
    QString periodText() const;
    void setPeriodText(const QString& text);
    // The edit shows a text, which it keeps as the form the HEX box picks, as if typed.
    void showText(const QString& text);

private:
    // The string is no longer than one frame carries, in the bytes of the code page or of the
    // HEX text.
    bool fitsOneFrame(const QString& text) const;

    MainStringControls c_;
    TerminalHost& host_;
    settings::SettingsSaver& settings_;
    PortSession& session_;
    SendPipeline& pipeline_;
    Reception& reception_;
    QString textForm_;
    QString hexForm_;
    int sendLimit_ = 100;
    // The timed send's sends still to go.
    int sendsLeft_ = 0;
};

} // namespace travik
