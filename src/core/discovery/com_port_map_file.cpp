/*
 * Parses the COM number file into lines kept as written, gathers bindings and remembered device
 * numbers from them, and gives numbers to scanned devices. The constructor marks a device line
 * stale when a binding or an earlier line holds its number or identity. assign numbers ttyS ports
 * by index, reuses a remembered number when it is still free, and otherwise takes the lowest free
 * number from 3 and records it through remember. text writes the kept lines back with their
 * current numbers, then appends the identities remembered since.
 */
#include "core/discovery/com_port_map_file.h"

#include "core/discovery/com_number.h"
#include "core/discovery/udev_device_mapper.h"

#include <optional>
#include <set>

namespace travik::discovery {

namespace {

constexpr int kFirstFreeNumber = 3;

} // namespace

// The name must be exactly the form ComPortName produces, so "COM05" or "com5" stays Other. A
// value starting with '/' is a binding, a single word is a device identity, and anything else is
// Other. For example, "COM7 /dev/ttyUSB0" is a binding for 7.
ComPortMapFile::Line ComPortMapFile::parseLine(std::string raw) {
    // Line ends of another system, however many, are no part of the line.
    while (!raw.empty() && raw.back() == '\r')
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
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
        value.pop_back();
    if (value.empty())
        return line;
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

ComPortMapFile::ComPortMapFile(std::string_view text) {
    for (std::size_t start = 0; start < text.size();) {
        // The last line needs no '\n', because npos is capped at the size. A final '\n' adds no
        // empty line, while blank lines in between are kept as Other.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines_.push_back(parseLine(std::string(text.substr(start, end - start))));
        start = end + 1;
    }
    for (const Line& line : lines_) {
        // Only the first binding of a number counts. A later one for the same number still keeps
        // its raw text when written.
        if (line.kind == Line::Kind::Binding && !bindings_.count(line.number))
            bindings_[line.number] = line.value;
    }
    std::set<int> taken;
    for (const auto& [number, path] : bindings_)
        taken.insert(number);
    for (Line& line : lines_) {
        if (line.kind != Line::Kind::Device)
            continue;
        // A stale line gets number 0 and sets changed_, so text() leaves it out.
        if (taken.count(line.number) || remembered_.count(line.value)) {
            line.number = 0;
            changed_ = true;
            continue;
        }
        remembered_[line.value] = line.number;
        taken.insert(line.number);
    }
}

// An identity is queued for appending only the first time it is remembered. A changed number for
// an identity already in the file shows up in its existing line, because text() looks numbers up
// in remembered_.
void ComPortMapFile::remember(const std::string& identity, int number) {
    if (!remembered_.count(identity))
        newIdentities_.push_back(identity);
    remembered_[identity] = number;
    changed_ = true;
}

void ComPortMapFile::assign(std::vector<SerialDevice>& devices) {
    std::set<int> given;
    for (SerialDevice& device : devices) {
        const std::optional<int> k = StandardPortIndex(device.sysname);
        if (!k)
            continue;
        // A device StandardPortIndex gives index k is COM k+1, for example index 4 is COM5; an
        // index past 255 gets 0.
        device.comNumber = *k + 1 <= kMaxComNumber ? *k + 1 : 0;
        given.insert(device.comNumber);
    }
    std::set<int> unavailable = given;
    for (const auto& [number, path] : bindings_)
        unavailable.insert(number);
    std::set<int> rememberedNumbers;
    for (const auto& [identity, number] : remembered_)
        rememberedNumbers.insert(number);

    std::set<std::string> seen;
    for (SerialDevice& device : devices) {
        if (StandardPortIndex(device.sysname))
            continue;
        // The first device with an identity is keyed by that identity, and a later one with the
        // same identity by its physical path. Whether the identity was seen is checked before the
        // key is inserted.
        const std::string& key =
            seen.count(device.identity) ? device.physicalPath : device.identity;
        // A key that another device of this scan took already cannot tell the two apart: this
        // one's number holds for the scan and is not remembered over the other's.
        const bool shared = !seen.insert(key).second;
        const auto known = shared ? remembered_.end() : remembered_.find(key);
        // A remembered number is reused only while no binding, no built-in port and no earlier
        // device of this call holds it.
        if (known != remembered_.end() && !unavailable.count(known->second) &&
            !given.count(known->second)) {
            device.comNumber = known->second;
        } else {
            device.comNumber = 0;
            // The search also passes over numbers remembered for other identities, so a device
            // that is absent keeps its number. If nothing is free up to 256, comNumber stays 0.
            for (int n = kFirstFreeNumber; n <= kMaxComNumber; ++n) {
                if (!unavailable.count(n) && !rememberedNumbers.count(n) && !given.count(n)) {
                    device.comNumber = n;
                    if (!shared) {
                        remember(key, n);
                        rememberedNumbers.insert(n);
                    }
                    break;
                }
            }
        }
        // 0 is never recorded as given, so several devices can be left without a number.
        if (device.comNumber != 0)
            given.insert(device.comNumber);
    }
}

// Device lines are written with the identity's current number, and stale ones are dropped. Every
// line, the last included, ends with '\n'.
std::string ComPortMapFile::text() const {
    std::string out;
    for (const Line& line : lines_) {
        if (line.kind != Line::Kind::Device)
            out += line.raw + '\n';
        else if (line.number != 0)
            out += ComPortName(remembered_.at(line.value)) + ' ' + line.value + '\n';
    }
    for (const std::string& identity : newIdentities_)
        out += ComPortName(remembered_.at(identity)) + ' ' + identity + '\n';
    return out;
}

} // namespace travik::discovery
