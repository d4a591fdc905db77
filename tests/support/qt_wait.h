#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>

namespace travik::test {

// Runs the event loop until the condition holds or the time is up; true when it holds. A
// 1 ms timer wakes the loop so that conditions no event announces are seen too.
template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    QTimer poke;
    poke.start(1);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Returns once everything posted to the target before this call has been handled.
inline bool flushPostedEvents(QObject* target) {
    bool reached = false;
    QMetaObject::invokeMethod(
        target, [&reached] { reached = true; }, Qt::QueuedConnection);
    return waitFor([&] { return reached; });
}

// How many threads of this process carry the name.
inline int threadsListedNamed(const std::string& name) {
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = tasks ? readdir(tasks) : nullptr) {
        const std::string task = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream comm(task + "/comm");
        std::string line;
        if (!std::getline(comm, line) || line != name)
            continue;
        // A joined thread can still be listed for a moment while the kernel finishes its exit;
        // once it has let go of the process's memory, its size reads 0.
        std::ifstream statm(task + "/statm");
        long pages = 0;
        if (statm >> pages && pages > 0)
            ++count;
    }
    if (tasks)
        closedir(tasks);
    return count;
}

// The threads of that name, read until the listing holds still: a join returns before the
// kernel has let go of the joined thread's memory, so one read can still count it.
inline int threadsNamed(const std::string& name) {
    int count = threadsListedNamed(name);
    for (int reads = 0; reads < 200; ++reads) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int again = threadsListedNamed(name);
        if (again == count)
            return count;
        count = again;
    }
    return count;
}

} // namespace travik::test
