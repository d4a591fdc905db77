/*
 * Stops every QTimer child of the window, then calls the added stops newest first. done_ makes
 * later calls return at once.
 */
#include "app/shutdown_list.h"

#include <QObject>
#include <QTimer>

namespace travik {

void ShutdownList::add(std::function<void()> stop) {
    stops_.push_back(std::move(stop));
}

void ShutdownList::run(QObject& window) {
    if (done_)
        return;
    done_ = true;
    for (auto* timer : window.findChildren<QTimer*>())
        timer->stop();
    for (auto stop = stops_.rbegin(); stop != stops_.rend(); ++stop)
        (*stop)();
    stops_.clear();
}

} // namespace travik
