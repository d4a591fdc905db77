#pragma once

#include <QString>

namespace travik {

// What device discovery needs of the window that shows its lists.
class DiscoveryHost {
public:
    virtual int uiLanguage() const = 0;
    // The device list, in both of the views that show it.
    virtual void showDeviceList(const QString& text) = 0;
    // The list of USB serial devices, in the device area.
    virtual void showUsbSerialList(const QString& text) = 0;
    // A device came or went: the state panel's text.
    virtual void showDeviceChangeStatus(const QString& text) = 0;

protected:
    ~DiscoveryHost() = default;
};

} // namespace travik
