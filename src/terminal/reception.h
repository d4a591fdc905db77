#pragma once

#include "core/settings/save_gates.h"
#include "core/terminal/receive_buffer.h"
#include "terminal/terminal_host.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

class QCheckBox;
class QStackedWidget;

namespace travik {

class ReceiveView;
class SendPipeline;

// The main window's receive area: the two views on their stack and the box that picks one.
struct ReceptionControls {
    QStackedWidget* viewStack = nullptr;
    ReceiveView* textView = nullptr;
    ReceiveView* hexView = nullptr;
    QCheckBox* hexViewBox = nullptr;
};

// What the reception needs of the main window beyond the terminal's common part.
class ReceptionHost : public virtual TerminalHost {
public:
    // The file the user chose to save into, none when the dialog was cancelled.
    virtual std::optional<QString> chooseSaveFile() = 0;
    // The receive view comes back before whatever the receive area shows instead (the device
    // list) at the next tick of the window's housekeeping.
    virtual void bringViewBackSoon() = 0;

protected:
    ~ReceptionHost() = default;
};

// Where a running transfer takes the received bytes: true when it took them.
using TransferSink = std::function<bool(std::span<const std::uint8_t> bytes)>;

// The receive buffer and the two views: bytes kept as they arrive and shown at each display
// tick, the views cleared, filled, paused and switched between text and HEX, and what they hold
// saved. Every received byte reaches the transfer's sink while one is set.
class Reception {
public:
    Reception(const ReceptionControls& controls, ReceptionHost& host, SendPipeline& pipeline,
              settings::SettingsSaver& settings);

    void setTransferSink(TransferSink sink);

    void bytesArrived(const QByteArray& bytes);
    // Bytes a running transfer took from the port already. They are counted and kept, but the
    // views never show them: once the transfer has ended they go on with what came after it.
    void tappedBytesArrived(const QByteArray& bytes);
    // The display tick: what arrived since the last one goes into the views.
    void showNewBytes();
    // The clear button: the buffer, the views, the send counters and the panels start over.
    void clearAll();
    // The HEX view box changed: the view it picks comes to the front, and the choice is saved.
    void switchView();
    // The received bytes as they came, and the text view's lines, saved to a chosen file.
    void saveReceivedBytes();
    void saveShownText();

    // The views emptied, the buffer kept; or only while nothing has been received.
    void clearViews();
    void clearViewsWhenNothingReceived();
    // Bytes shown in the views as though received, kept in no buffer.
    void showInViews(const QByteArray& bytes);
    // Lines of Latin-1 text added to the text view alone as lines of their own, after whatever
    // it shows last, kept in no buffer.
    void addLinesToTextView(const QStringList& lines);
    // The received bytes dropped, the views kept.
    void dropReceived();
    bool lastByteReceivedIs(std::uint8_t byte) const;
    // The display tick shows nothing while the views are suspended.
    void suspendViews(bool suspended) { viewsSuspended_ = suspended; }
    bool viewsSuspended() const { return viewsSuspended_; }
    // The HEX view (or the text view) picked and brought to the front.
    void setHexView(bool hex);
    bool hexView() const;
    // The picked view brought to the front.
    void showPickedView();
    const terminal::RxBuffer& buffer() const { return buffer_; }

private:
    void keep(const QByteArray& bytes, bool takenByTransfer);
    // The view the HEX view box picks.
    ReceiveView* pickedView() const;

    ReceptionControls c_;
    ReceptionHost& host_;
    SendPipeline& pipeline_;
    settings::SettingsSaver& settings_;
    TransferSink transferSink_;
    terminal::RxBuffer buffer_;
    bool viewsSuspended_ = false;
};

} // namespace travik
