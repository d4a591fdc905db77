/*
 * Gathers the machine's serial devices for a DiscoveryHost window: PortDiscovery, built on the
 * device source and the COM number map, finds the devices, and the lists built from them go to the
 * host as text. Device notices come from a DeviceMonitor and a BoundPortWatcher made on the first
 * startNotifications call. Each reported change is decided by DecideDeviceChange, whose effects
 * update the caller's refresh state, the host's status text and a log capped at kChangeLogLines.
 */
#include "discovery/device_discovery.h"

#include "core/discovery/device_views.h"
#include "core/discovery/discovery_texts.h"
#include "core/discovery/usb_serial_list.h"
#include "discovery/discovery_host.h"
#include "platform/ansi_width.h"
#include "platform/bound_port_watcher.h"
#include "platform/com_port_map.h"
#include "platform/device_monitor.h"
#include "platform/port_discovery.h"
#include "platform/qt_text.h"
#include "platform/serial_device_source.h"

namespace travik {

// ports_ uses *source_ and *comPortMap_, so it must stay declared after them.
DeviceDiscovery::DeviceDiscovery(DiscoveryHost& host, std::unique_ptr<SerialDeviceSource> source,
                                 const std::filesystem::path& comPortMapDirectory, QObject* parent)
    : QObject(parent), host_(host), source_(std::move(source)),
      comPortMap_(std::make_unique<ComPortMap>(comPortMapDirectory)),
      ports_(std::make_unique<PortDiscovery>(*source_, *comPortMap_)) {}

// The destructor is defined here, where the forward-declared types held by unique_ptr are
// complete.
DeviceDiscovery::~DeviceDiscovery() = default;

void DeviceDiscovery::fillDeviceList() {
    // This uses the devices last found, without rescanning.
    deviceList_ = discovery::BuildDeviceList(ports_->devices(), ansiWidthOf(host_.uiLanguage()));
    host_.showDeviceList(qtText(discovery::ViewText(deviceList_.lines.lines)));
}

void DeviceDiscovery::showUsbSerialList() {
    ports_->rescan();
    const auto list = discovery::BuildUsbSerialList(ports_->devices());
    host_.showUsbSerialList(qtText(discovery::ViewText(list.lines)));
}

bool DeviceDiscovery::startNotifications(
    const std::function<void(discovery::DeviceChange)>& onChange) {
    // Both are made once, as children of this object. A later call starts them again but keeps the
    // first onChange.
    if (!deviceMonitor_)
        deviceMonitor_ = new DeviceMonitor(onChange, this);
    // Ports bound in the COM number file have no device behind them to tell of their coming
    // and going: their paths are watched instead.
    if (!boundPortWatcher_)
        boundPortWatcher_ = new BoundPortWatcher(*comPortMap_, onChange, this);
    // The watcher is started even when the device monitor then fails to start.
    boundPortWatcher_->start();
    if (deviceMonitor_->start())
        return true;
    host_.showDeviceChangeStatus(qtText(discovery::kDeviceWatchFailed, host_.uiLanguage()));
    return false;
}

void DeviceDiscovery::stopNotifications() {
    if (deviceMonitor_)
        deviceMonitor_->stop();
    if (boundPortWatcher_)
        boundPortWatcher_->stop();
}

void DeviceDiscovery::deviceChanged(discovery::DeviceChange change,
                                    discovery::DeviceRefreshState& refresh, int instanceIndex) {
    const auto effects =
        discovery::DecideDeviceChange(refresh, change, instanceIndex, host_.uiLanguage());
    refresh = effects.state;
    if (effects.statusText)
        host_.showDeviceChangeStatus(qtText(*effects.statusText));
    if (!effects.logLine.empty()) {
        QString line = qtText(effects.logLine);
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        changeLog_.append(line);
        // One line is added per change, so dropping the oldest keeps the log at kChangeLogLines.
        if (changeLog_.size() > kChangeLogLines)
            changeLog_.removeFirst();
    }
}

} // namespace travik
