#pragma once

#include "discovery/discovery_host.h"

namespace travik {

class ReceiveArea;
class TForm1;

// The main window's device area and device list as device discovery sees them, and what its
// clicks do to them.
class DeviceArea final : public DiscoveryHost {
public:
    DeviceArea(TForm1& form, ReceiveArea& receiveArea) : form_(form), receiveArea_(receiveArea) {}

    int uiLanguage() const override;
    void showDeviceList(const QString& text) override;
    void showUsbSerialList(const QString& text) override;
    void showDeviceChangeStatus(const QString& text) override;

    // The device list button: brings the device list forward, or back the receive view.
    void toggleDeviceList();
    // The device text over the whole area, its notices hidden, scrolled to its start.
    void widenDeviceText();
    // The device text in its column, scrolled to its top.
    void narrowDeviceText();

private:
    TForm1& form_;
    ReceiveArea& receiveArea_;
};

} // namespace travik
