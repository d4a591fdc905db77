/*
 * Hands out and remembers COM numbers. It reads the map file, lets ComPortMapFile assign the
 * numbers, and writes the file back only when the map changed and the lock is held. In assign()
 * the lock file is held across the whole read, assign and write, while bindings() reads without
 * it.
 */
#include "platform/com_port_map.h"

#include "core/common/localized_text.h"
#include "core/common/unique_fd.h"
#include "core/discovery/com_port_map_file.h"
#include "platform/atomic_file.h"

#include <QStandardPaths>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/file.h>

namespace travik {

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that is missing or cannot be opened reads as empty.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Holds an exclusive lock on a file for its lifetime; holds nothing when the file cannot be
// opened.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // When the lock cannot be taken, the file is closed again, so held() tells whether both
        // the open and the lock succeeded.
        if (fd_ && ::flock(fd_.get(), LOCK_EX) != 0)
            fd_ = UniqueFd();
    }
    bool held() const { return static_cast<bool>(fd_); }

private:
    UniqueFd fd_;
};

} // namespace

ComPortMap::ComPortMap(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / "com-ports"),
      lock_(directory_ / "com-ports.lock") {}

std::filesystem::path ComPortMap::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

std::vector<BoundPort> ComPortMap::assign(std::vector<discovery::SerialDevice>& devices) const {
    std::error_code ignored;
    // A directory that cannot be made is not an error here: the lock then fails to open, and
    // assign() goes on without writing.
    std::filesystem::create_directories(directory_, ignored);
    const FileLock lock(lock_);
    discovery::ComPortMapFile map(readText(file_));
    map.assign(devices);
    // When the file cannot be written, the numbers of this scan stand all the same, and the
    // reason is shown to no one.
    if (map.changed() && lock.held())
        (void)writeFileAtomically(QString::fromStdString(file_.string()),
                                  QByteArray::fromStdString(map.text()), kEnglishLanguage);

    std::set<int> given;
    for (const discovery::SerialDevice& device : devices)
        given.insert(device.comNumber);
    std::vector<BoundPort> bound;
    // A binding is listed only when no device got its number in this scan and its path exists now.
    for (const auto& [number, path] : map.bindings()) {
        if (!given.count(number) && std::filesystem::exists(path, ignored))
            bound.push_back({number, path});
    }
    return bound;
}

std::vector<BoundPort> ComPortMap::bindings() const {
    std::vector<BoundPort> bound;
    const discovery::ComPortMapFile map(readText(file_));
    for (const auto& [number, path] : map.bindings())
        bound.push_back({number, path});
    return bound;
}

} // namespace travik
