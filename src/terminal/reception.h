#pragma once

#include "core/terminal/receive_buffer.h"
#include "terminal/terminal_host.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>

class QCheckBox;
class QStackedWidget;

namespace travik {

class ReceiveView;

// The main window's receive area: the two views on their panel and the box that picks one.
struct ReceptionControls {
    QStackedWidget* Panel1 = nullptr;
    ReceiveView* RichEdit1 = nullptr;
    ReceiveView* RichEdit2 = nullptr;
    QCheckBox* CheckBoxM300 = nullptr;
};

// What the reception shares with the sends, the transfers and the housekeeping.
struct ReceptionState {
    terminal::RxBuffer& RxBuffer;
    bool& ViewSuspended;
    std::uint32_t& BytesSent;
    int& StringsSent;
    int& ViewRestoreCountdown;
};

// What the reception needs of the main window beyond the terminal's common part.
class ReceptionHost : public virtual TerminalHost {
public:
    // The file the user chose to save into, none when the dialog was cancelled.
    virtual std::optional<QString> chooseSaveFile() = 0;
    // Every received byte reaches a running transfer, also those the views' buffer refused; true
    // when a transfer took them.
    virtual bool passToTransfer(const QByteArray& bytes) = 0;

protected:
    ~ReceptionHost() = default;
};

// Reception into the receive buffers, the display tick, the views, their clearing and saving.
// The main window's handlers forward here.
class Reception {
public:
    Reception(const ReceptionControls& controls, ReceptionState state, ReceptionHost& host);

    void ComPort1RxChar(const QByteArray& bytes);
    // Bytes a running transfer took from the port already. They are counted and kept, but the
    // views never show them: once the transfer has ended they go on with what came after it.
    void ComPort1RxTapped(const QByteArray& bytes);
    void Timer2Timer();
    void ButtonM102Click();
    void CheckBoxM300Click();
    void ButtonM106Click();
    void Save_Receive_TXTClick();

private:
    void keep(const QByteArray& bytes, bool takenByTransfer);

    ReceptionControls c_;
    ReceptionState s_;
    ReceptionHost& host_;
};

} // namespace travik
