#pragma once

#include "core/discovery/device_change.h"
#include "core/discovery/device_list.h"

#include <QObject>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>

namespace travik {

class BoundPortWatcher;
class ComPortMap;
class DeviceMonitor;
class DiscoveryHost;
class PortDiscovery;
class SerialDeviceSource;

// The serial devices of the machine: the COM numbers they are given, the device list and the
// chip types it shows, and the notices of devices coming and going.
class DeviceDiscovery : public QObject {
public:
    DeviceDiscovery(DiscoveryHost& host, std::unique_ptr<SerialDeviceSource> source,
                    const std::filesystem::path& comPortMapDirectory, QObject* parent);
    ~DeviceDiscovery() override;

    PortDiscovery& ports() { return *ports_; }
    // The device list last built, with the chip type of every COM number it shows; before the
    // first, every chip is unknown.
    const discovery::DeviceList& deviceList() const { return deviceList_; }

    // The device list built afresh from the devices last found, shown with its chip types.
    void fillDeviceList();
    // The devices found afresh, shown as the list of USB serial devices.
    void showUsbSerialList();
    // Devices coming and going are told to `onChange` from now on; false when the machine's
    // device notices cannot be had.
    bool startNotifications(const std::function<void(discovery::DeviceChange)>& onChange);
    void stopNotifications();
    // What a device coming or going does to the refresh that follows, to the window and to
    // the log.
    void deviceChanged(discovery::DeviceChange change, discovery::DeviceRefreshState& refresh,
                       int instanceIndex);
    // The log of devices coming and going: its last lines, the oldest first.
    static constexpr int kChangeLogLines = 100;
    const QStringList& changeLog() const { return changeLog_; }

private:
    DiscoveryHost& host_;
    std::unique_ptr<SerialDeviceSource> source_;
    std::unique_ptr<ComPortMap> comPortMap_;
    std::unique_ptr<PortDiscovery> ports_;
    discovery::DeviceList deviceList_;
    DeviceMonitor* deviceMonitor_ = nullptr;
    BoundPortWatcher* boundPortWatcher_ = nullptr;
    QStringList changeLog_;
};

} // namespace travik
