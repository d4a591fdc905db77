// The handlers of device lists, chip types and device notifications.
#include "app/device_area.h"
#include "app/form1.h"
#include "core/discovery/discovery_texts.h"
#include "discovery/device_discovery.h"
#include "platform/qt_text.h"

#include <QAction>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace travik {

namespace {

// Catches the double click of a viewport and the click of a group box for their handlers.
class ClickFilter : public QObject {
public:
    // The filter is parented to the form, so it lives as long as the window, not as long as the
    // widget it watches.
    ClickFilter(QObject* parent, QEvent::Type type, std::function<void()> handler)
        : QObject(parent), type_(type), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Every event of the chosen type runs the handler, including repeated ones.
        if (event->type() == type_)
            handler_();
        // The base QObject::eventFilter returns false, so the watched widget still receives the
        // event after the handler runs.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

} // namespace

void TForm1::connectDiscoveryHandlers() {
    connect(ButtonM100, &QPushButton::clicked, this, &TForm1::ButtonM100Click);
    ButtonM100->setToolTip(qtText(discovery::kDeviceListHint));
    connect(SerialListUpdate1, &QAction::triggered, this, &TForm1::SerialListUpdate1Click);
    connect(USBSerialListUpdate1, &QAction::triggered, this, &TForm1::USBSerialListUpdate1Click);
    // The filter goes on the viewport because the viewport of a plain text edit, not the edit
    // itself, receives its mouse events.
    RichEdit3->viewport()->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonDblClick, [this] { RichEdit3DblClick(); }));
    GroupBox4->installEventFilter(
        new ClickFilter(this, QEvent::MouseButtonRelease, [this] { GroupBox4Click(); }));
    // Device notifications are stopped as part of the window's registered shutdown work.
    registerShutdown([this] { UnregisterUsbNotification(); });
}

void TForm1::FillDeviceList() {
    discovery_->fillDeviceList();
}

void TForm1::ButtonM100Click() {
    deviceArea_->toggleDeviceList();
}

void TForm1::RichEdit3DblClick() {
    deviceArea_->widenDeviceText();
}

void TForm1::GroupBox4Click() {
    deviceArea_->narrowDeviceText();
}

// Returns whatever startNotifications reports. Each later device change arrives at OnDeviceChange,
// which adds the housekeeping state and the instance index.
bool TForm1::RegisterUsbNotification() {
    return discovery_->startNotifications(
        [this](discovery::DeviceChange change) { OnDeviceChange(change); });
}

void TForm1::UnregisterUsbNotification() {
    discovery_->stopNotifications();
}

void TForm1::OnDeviceChange(discovery::DeviceChange change) {
    // Passing state_.Housekeeping lets the discovery module work with the same state that the
    // housekeeping tick uses.
    discovery_->deviceChanged(change, state_.Housekeeping, state_.InstanceIndex);
}

// This menu item and USBSerialListUpdate1 both show the same USB serial list.
void TForm1::SerialListUpdate1Click() {
    discovery_->showUsbSerialList();
}

void TForm1::USBSerialListUpdate1Click() {
    discovery_->showUsbSerialList();
}

const discovery::DeviceList& TForm1::deviceList() const {
    return discovery_->deviceList();
}

} // namespace travik
