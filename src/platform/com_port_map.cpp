#include "platform/com_port_map.h"

#include "core/discovery/com_number.h"
#include "core/discovery/udev_device_mapper.h"
#include "platform/atomic_file.h"

#include <QStandardPaths>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace travik {

using discovery::ComNumberOf;
using discovery::ComPortName;
using discovery::kMaxComNumber;
using discovery::SerialDevice;

namespace {

constexpr int kFirstFreeNumber = 3;

struct Line {
    enum class Kind { Device, Binding, Other };
    Kind kind = Kind::Other;
    int number = 0;
    std::string value;
    std::string raw;
};

Line parseLine(std::string raw) {
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    Line line;
    line.raw = raw;
    const std::size_t blank = raw.find_first_of(" \t");
    if (blank == std::string::npos)
        return line;
    const std::string name = raw.substr(0, blank);
    const int n = ComNumberOf(name);
    const std::size_t valueStart = raw.find_first_not_of(" \t", blank);
    if (n == 0 || name != ComPortName(n) || valueStart == std::string::npos)
        return line;
    std::string value = raw.substr(valueStart);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.pop_back();
    line.number = n;
    if (value.front() == '/') {
        line.kind = Line::Kind::Binding;
    } else if (value.find_first_of(" \t") == std::string::npos) {
        line.kind = Line::Kind::Device;
    } else {
        return line;
    }
    line.value = std::move(value);
    return line;
}

std::vector<Line> readLines(const std::filesystem::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string raw; std::getline(in, raw);)
        lines.push_back(parseLine(std::move(raw)));
    return lines;
}

// Holds an exclusive lock on a file for its lifetime; holds nothing when the file cannot be
// opened.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

// The remembered numbers and bindings of the file, with the lines that carry them.
struct MapFile {
    std::vector<Line> lines;
    std::map<int, std::string> bindings;    // number -> path
    std::map<std::string, int> remembered;  // identity -> number
    std::vector<std::string> newIdentities; // remembered during this assignment, in order
    bool changed = false;

    explicit MapFile(std::vector<Line> fileLines) : lines(std::move(fileLines)) {
        for (Line& line : lines) {
            if (line.kind == Line::Kind::Binding && !bindings.count(line.number))
                bindings[line.number] = line.value;
        }
        std::set<int> taken;
        for (const auto& [number, path] : bindings)
            taken.insert(number);
        for (Line& line : lines) {
            if (line.kind != Line::Kind::Device)
                continue;
            // A number a binding or an earlier device holds, or an identity seen before, makes
            // the line stale: it is dropped when the file is written again.
            if (taken.count(line.number) || remembered.count(line.value)) {
                line.number = 0;
                changed = true;
                continue;
            }
            remembered[line.value] = line.number;
            taken.insert(line.number);
        }
    }

    void remember(const std::string& identity, int number) {
        if (!remembered.count(identity))
            newIdentities.push_back(identity);
        remembered[identity] = number;
        changed = true;
    }

    std::string text() const {
        std::ostringstream out;
        for (const Line& line : lines) {
            if (line.kind != Line::Kind::Device)
                out << line.raw << '\n';
            else if (line.number != 0)
                out << ComPortName(remembered.at(line.value)) << ' ' << line.value << '\n';
        }
        for (const std::string& identity : newIdentities)
            out << ComPortName(remembered.at(identity)) << ' ' << identity << '\n';
        return out.str();
    }
};

} // namespace

ComPortMap::ComPortMap(std::filesystem::path directory)
    : directory_(std::move(directory)), file_(directory_ / "com-ports"),
      lock_(directory_ / "com-ports.lock") {}

std::filesystem::path ComPortMap::defaultDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString();
}

std::vector<BoundPort> ComPortMap::assign(std::vector<SerialDevice>& devices) const {
    std::error_code ignored;
    std::filesystem::create_directories(directory_, ignored);
    const FileLock lock(lock_);
    MapFile map(readLines(file_));

    std::set<int> given;
    for (SerialDevice& device : devices) {
        const std::optional<int> k = discovery::StandardPortIndex(device.sysname);
        if (!k)
            continue;
        device.comNumber = *k + 1 <= kMaxComNumber ? *k + 1 : 0;
        given.insert(device.comNumber);
    }
    std::set<int> unavailable = given;
    for (const auto& [number, path] : map.bindings)
        unavailable.insert(number);
    std::set<int> remembered;
    for (const auto& [identity, number] : map.remembered)
        remembered.insert(number);

    std::set<std::string> seen;
    for (SerialDevice& device : devices) {
        if (discovery::StandardPortIndex(device.sysname))
            continue;
        const std::string& key =
            seen.count(device.identity) ? device.physicalPath : device.identity;
        seen.insert(key);
        const auto known = map.remembered.find(key);
        if (known != map.remembered.end() && !unavailable.count(known->second) &&
            !given.count(known->second)) {
            device.comNumber = known->second;
        } else {
            device.comNumber = 0;
            for (int n = kFirstFreeNumber; n <= kMaxComNumber; ++n) {
                if (!unavailable.count(n) && !remembered.count(n) && !given.count(n)) {
                    device.comNumber = n;
                    map.remember(key, n);
                    remembered.insert(n);
                    break;
                }
            }
        }
        if (device.comNumber != 0)
            given.insert(device.comNumber);
    }
    // When the file cannot be written, the numbers of this scan stand all the same.
    if (map.changed && lock.held())
        (void)writeFileAtomically(QString::fromStdString(file_.string()),
                                  QByteArray::fromStdString(map.text()));

    std::vector<BoundPort> bound;
    for (const auto& [number, path] : map.bindings) {
        if (!given.count(number) && std::filesystem::exists(path, ignored))
            bound.push_back({number, path});
    }
    return bound;
}

} // namespace travik
