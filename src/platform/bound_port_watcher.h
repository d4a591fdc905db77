#pragma once

#include "core/discovery/device_change.h"
#include "platform/com_port_map.h"

#include <QObject>
#include <functional>
#include <set>
#include <string>
#include <utility>

class QFileSystemWatcher;
class QTimer;

namespace travik {

// Tells the main thread when a port bound in the COM number file arrives or leaves: its path
// is created or removed (one end of a socat pty pair started or ended, say), or a binding of a
// present path is added to the file or taken out. Through inotify it watches the file's folder
// and the folder of each bound path and of what a bound link points to.
class BoundPortWatcher : public QObject {
public:
    using Callback = std::function<void(discovery::DeviceChange)>;

    BoundPortWatcher(const ComPortMap& map, Callback onChange, QObject* parent = nullptr);

    // Takes the bound ports present now as known and starts watching. Starting twice is
    // harmless.
    void start();
    void stop();
    bool running() const { return watcher_ != nullptr; }

private:
    using Present = std::set<std::pair<int, std::string>>;
    // Reads the bindings again, tells what arrived or left, and follows the folders.
    void rescan(bool tell);

    const ComPortMap& map_;
    Callback onChange_;
    QFileSystemWatcher* watcher_ = nullptr;
    // Folder changes come in bursts: one look after each.
    QTimer* settle_ = nullptr;
    Present present_;
};

} // namespace travik
