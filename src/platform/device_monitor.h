#pragma once

#include "core/discovery/device_change.h"

#include <QObject>
#include <functional>

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace travik {

// Tells the main thread when a serial port or a USB device arrives or leaves, from udev's
// event stream (the tty and usb/usb_device subsystems, add and remove only).
class DeviceMonitor : public QObject {
public:
    using Callback = std::function<void(discovery::DeviceChange)>;

    explicit DeviceMonitor(Callback onChange, QObject* parent = nullptr);
    ~DeviceMonitor() override;
    DeviceMonitor(const DeviceMonitor&) = delete;
    DeviceMonitor& operator=(const DeviceMonitor&) = delete;

    // Starts listening; false when udev offers no event stream. Starting twice is harmless.
    bool start();
    // Stops listening; nothing when not started.
    void stop();
    bool running() const { return monitor_ != nullptr; }

private:
    void receive();

    Callback onChange_;
    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace travik
