#include "platform/instance_registry.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <utility>

namespace travik {

namespace {

using Clock = std::chrono::steady_clock;

// A probe holds the lock for microseconds, a holder for its whole life: a role still locked
// after this long has a holder.
constexpr auto kProbeWait = std::chrono::milliseconds(50);
constexpr auto kRetryPause = std::chrono::microseconds(200);

UniqueFd openLock(const std::filesystem::path& path) {
    return UniqueFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
}

} // namespace

InstanceRegistry::InstanceRegistry(std::filesystem::path directory)
    : directory_(std::move(directory)) {
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
}

std::filesystem::path InstanceRegistry::defaultDirectory() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::filesystem::path(runtime) / "travik";
    return std::filesystem::temp_directory_path() / "travik";
}

std::filesystem::path InstanceRegistry::lockPath(const std::string& title) const {
    return directory_ / (title + ".lock");
}

bool InstanceRegistry::isHeld(const std::string& title) const {
    const UniqueFd fd = openLock(lockPath(title));
    if (!fd)
        return false;
    // Shared, so that probes never stand in each other's way.
    return ::flock(fd.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

bool InstanceRegistry::tryAcquire(const std::string& title) {
    UniqueFd fd = openLock(lockPath(title));
    if (!fd)
        return false;
    const auto giveUp = Clock::now() + kProbeWait;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(kRetryPause);
    }
    held_.push_back(std::move(fd));
    return true;
}

} // namespace travik
