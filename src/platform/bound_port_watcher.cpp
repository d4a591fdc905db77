/*
 * Watches the folders of the map file and of the bound port paths, and reports when a bound path
 * appears or disappears. Any folder or file change starts a 20 ms single-shot timer only if it is
 * idle, so a burst of changes leads to a single rescan. rescan works out again which folders to
 * watch and which ports are present, then compares the result with the previous set. stop deletes
 * the watcher and the timer and clears that set, so a later start begins afresh.
 */
#include "platform/bound_port_watcher.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <filesystem>

namespace travik {

namespace {

namespace fs = std::filesystem;

// A folder that exists, as near to `path` as there is one: where its creation will show.
fs::path nearestFolder(fs::path path) {
    std::error_code ignored;
    // Climbing stops at the root, whose parent is itself, so the loop cannot spin forever.
    for (path = path.parent_path(); !path.empty(); path = path.parent_path()) {
        if (fs::is_directory(path, ignored))
            return path;
        if (path == path.root_path())
            break;
    }
    // None found, for example when a relative path such as a/b climbs to an empty path before any
    // folder exists.
    return {};
}

} // namespace

BoundPortWatcher::BoundPortWatcher(const ComPortMap& map, Callback onChange, QObject* parent)
    : QObject(parent), map_(map), onChange_(std::move(onChange)) {}

void BoundPortWatcher::start() {
    if (watcher_)
        return;
    watcher_ = new QFileSystemWatcher(this);
    settle_ = new QTimer(this);
    settle_->setSingleShot(true);
    settle_->setInterval(20);
    connect(settle_, &QTimer::timeout, this, [this] { rescan(true); });
    const auto changed = [this] {
        if (!settle_->isActive())
            settle_->start();
    };
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    // The first scan records which ports are present without reporting anything.
    rescan(false);
}

void BoundPortWatcher::stop() {
    delete watcher_;
    watcher_ = nullptr;
    delete settle_;
    settle_ = nullptr;
    present_.clear();
}

void BoundPortWatcher::rescan(bool tell) {
    std::error_code ignored;
    std::set<fs::path> folders;
    if (const fs::path folder = nearestFolder(map_.filePath()); !folder.empty())
        folders.insert(folder);
    Present present;
    for (const BoundPort& port : map_.bindings()) {
        const fs::path path(port.path);
        if (const fs::path folder = nearestFolder(path); !folder.empty())
            folders.insert(folder);
        // A link (socat's) may outlive what it points to: watch that end too.
        if (fs::is_symlink(path, ignored)) {
            // A relative link target is resolved against the link's own folder.
            const fs::path target =
                fs::absolute(path.parent_path() / fs::read_symlink(path, ignored), ignored);
            if (const fs::path folder = nearestFolder(target); !folder.empty())
                folders.insert(folder);
        }
        // Each entry joins a COM number with its path, so a binding whose path changes shows as
        // one removal and one arrival.
        if (fs::exists(path, ignored))
            present.insert({port.comNumber, port.path});
    }

    QStringList wanted;
    for (const fs::path& folder : folders)
        wanted << QString::fromStdString(folder.string());
    // Folders no longer needed are dropped and new ones added, so the watch moves closer as
    // missing folders are created.
    QStringList watched = watcher_->directories();
    for (const QString& folder : watched)
        if (!wanted.contains(folder))
            watcher_->removePath(folder);
    for (const QString& folder : wanted)
        if (!watched.contains(folder))
            watcher_->addPath(folder);

    const bool arrived = std::any_of(present.begin(), present.end(),
                                     [this](const auto& port) { return !present_.count(port); });
    const bool left = std::any_of(present_.begin(), present_.end(),
                                  [&present](const auto& port) { return !present.count(port); });
    present_ = std::move(present);
    if (!tell)
        return;
    // A single rescan can report both events, with the removal reported first.
    if (left)
        onChange_({discovery::DeviceEvent::Removal, discovery::DeviceKind::Port});
    if (arrived)
        onChange_({discovery::DeviceEvent::Arrival, discovery::DeviceKind::Port});
}

} // namespace travik
