#pragma once

#include "core/discovery/serial_device.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace travik::discovery {

// The text of the COM number file: one "COM<n> <identity>" per remembered device and the
// user's "COM<n> /some/path" bindings. A line that is neither stays as it is and means nothing;
// a device line whose number a binding or an earlier line holds, or whose identity an earlier
// line names, is stale and left out when the file is written again.
class ComPortMapFile {
public:
    explicit ComPortMapFile(std::string_view text);

    // Number -> bound path, first binding of a number only.
    const std::map<int, std::string>& bindings() const { return bindings_; }
    // Identity -> remembered number.
    const std::map<std::string, int>& remembered() const { return remembered_; }

    // Gives every device a COM number: ttyS<k> is COM<k+1>; any other device keeps the number
    // remembered for its identity (its physical path when an earlier device of this call had
    // that identity) when no bound port or built-in port holds it, or takes the lowest free one
    // from 3 up and it is remembered. A device finding none up to 256 gets 0. A device whose
    // key another device of the call took already gets a number for this call only.
    void assign(std::vector<SerialDevice>& devices);

    // Something to write back: a number was remembered or a stale line dropped.
    bool changed() const { return changed_; }
    std::string text() const;

private:
    struct Line {
        enum class Kind { Device, Binding, Other };
        Kind kind = Kind::Other;
        int number = 0; // 0 for a stale device line
        std::string value;
        std::string raw;
    };
    static Line parseLine(std::string raw);
    void remember(const std::string& identity, int number);

    std::vector<Line> lines_;
    std::map<int, std::string> bindings_;
    std::map<std::string, int> remembered_;
    std::vector<std::string> newIdentities_; // remembered during assign, in order
    bool changed_ = false;
};

} // namespace travik::discovery
