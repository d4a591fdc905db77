#include "platform/device_monitor.h"

#include <QSocketNotifier>
#include <libudev.h>
#include <unistd.h>

namespace travik {

namespace {

std::string_view orEmpty(const char* text) {
    return text ? text : "";
}

// udev passes events on once its rules have run; where no udev daemon runs (containers, some
// minimal systems) only the kernel's own events come.
const char* eventSource() {
    return ::access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel";
}

} // namespace

DeviceMonitor::DeviceMonitor(Callback onChange, QObject* parent)
    : QObject(parent), onChange_(std::move(onChange)) {}

DeviceMonitor::~DeviceMonitor() {
    stop();
}

bool DeviceMonitor::start() {
    if (monitor_)
        return true;
    udev_ = udev_new();
    if (udev_)
        monitor_ = udev_monitor_new_from_netlink(udev_, eventSource());
    if (!monitor_ ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "tty", nullptr) < 0 ||
        udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        stop();
        return false;
    }
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] { receive(); });
    return true;
}

void DeviceMonitor::stop() {
    // The callback may stop the monitor from within the notifier's own signal.
    if (notifier_) {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }
    notifier_ = nullptr;
    if (monitor_)
        udev_monitor_unref(monitor_);
    monitor_ = nullptr;
    if (udev_)
        udev_unref(udev_);
    udev_ = nullptr;
}

void DeviceMonitor::receive() {
    // The socket is non-blocking: take every event that is waiting.
    while (monitor_) {
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (!device)
            return;
        const std::optional<discovery::DeviceChange> change = discovery::DeviceChangeOfUevent(
            orEmpty(udev_device_get_action(device)), orEmpty(udev_device_get_subsystem(device)),
            orEmpty(udev_device_get_devtype(device)), orEmpty(udev_device_get_devpath(device)));
        udev_device_unref(device);
        if (change)
            onChange_(*change);
    }
}

} // namespace travik
