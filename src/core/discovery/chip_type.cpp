/*
 * Sorts serial ports by chip. ChipTypeOfLine searches a device line for known name fragments, and
 * a ChipTypeTable maps COM numbers to chips. The ST helpers read an ST-vendor device's port name
 * from its friendly name and set that port's table entry to StMicro, overriding what its line
 * gave.
 */
#include "core/discovery/chip_type.h"

#include "core/discovery/com_number.h"

namespace travik::discovery {

namespace {

struct Pattern {
    std::string_view text;
    ChipTypeCode code;
};

// If two patterns end at the same byte, the later entry in this list wins.
constexpr Pattern kPatterns[] = {
    {"CH341", ChipTypeCode::Ch340},
    {"CH340", ChipTypeCode::Ch340},
    {"CH347", ChipTypeCode::Ch347},
    {"STMic", ChipTypeCode::StMicro},
    {"FTDI", ChipTypeCode::Ftdi},
    {"USB Serial Port", ChipTypeCode::Ftdi},
    {"Proli", ChipTypeCode::Prolific},
    {"Silicon Labs", ChipTypeCode::SiliconLabs},
    {"Exar Corporation", ChipTypeCode::Exar},
    {"标准端口", ChipTypeCode::Standard},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<ChipTypeCode> ChipTypeOfLine(std::string_view line) {
    // UTF-8 never lets one character's bytes match inside another's, so matching bytes is
    // matching characters.
    std::optional<ChipTypeCode> found;
    // End positions are scanned from the last byte down to the first, and every match overwrites
    // found. The match ending nearest the start is therefore the one kept. For "CH340 (FTDI)" the
    // FTDI match is seen first and then replaced, so the result is Ch340.
    for (std::size_t end = line.size(); end > 0; --end) {
        for (const Pattern& p : kPatterns) {
            if (end >= p.text.size() && line.substr(end - p.text.size(), p.text.size()) == p.text)
                found = p.code;
        }
    }
    return found;
}

// The range check keeps the index inside the 256 elements.
ChipTypeCode ChipTypeOf(const ChipTypeTable& table, int comNumber) {
    if (comNumber < 1 || comNumber > kMaxComNumber)
        return ChipTypeCode::Unknown;
    return table[comNumber - 1];
}

std::optional<std::string> FindStVirtualComPort(const std::vector<SerialDevice>& devices,
                                                int skip) {
    for (const SerialDevice& device : devices) {
        if (device.vendorId != kStMicroVendorId)
            continue;
        // skip counts every ST device, including one whose name turns out to hold no port.
        if (skip > 0) {
            --skip;
            continue;
        }
        const std::string name = FriendlyName(device);
        const std::size_t at = name.find("(COM");
        if (at == std::string::npos)
            continue;
        std::size_t digits = 0;
        // Counts the digits after "(COM". A run of four or more digits is rejected and the search
        // moves on to the next device.
        while (at + 4 + digits < name.size() && isDigit(name[at + 4 + digits]))
            ++digits;
        if (digits >= 1 && digits <= 3)
            return "COM" + name.substr(at + 4, digits);
    }
    return std::nullopt;
}

void MarkStVirtualComPort(ChipTypeTable& table, const std::vector<SerialDevice>& devices) {
    const std::optional<std::string> port = FindStVirtualComPort(devices, 0);
    if (!port)
        return;
    const int n = ComNumberOf(*port);
    // ComNumberOf gives 0 for a missing number or one above 256, so this guard keeps the index in
    // range.
    if (n >= 1)
        table[n - 1] = ChipTypeCode::StMicro;
}

} // namespace travik::discovery
