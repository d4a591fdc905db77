/*
 * Reads COM port numbers out of text and sorts port names by them. ComNumberAt reads a digit run
 * capped at 256. ComNumberOf and portNameKey each decide which "COM" the digits must follow.
 * SortComPortNames sorts by placing each name in a slot for its number.
 */
#include "core/discovery/com_number.h"

#include <array>

namespace travik::discovery {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The key of the port-name sort: the first "COM", or the one after it when the first is not
// followed by a digit.
int portNameKey(std::string_view name) {
    std::size_t at = name.find("COM");
    if (at == std::string_view::npos)
        return 0;
    // Unlike ComNumberOf, only the second "COM" is tried. "COMx COM3" gives 3, but "COMx COMy
    // COM4" gives 0.
    if (at + 3 >= name.size() || !isDigit(name[at + 3])) {
        at = name.find("COM", at + 3);
        if (at == std::string_view::npos)
            return 0;
    }
    return ComNumberAt(name, at + 3);
}

} // namespace

int ComNumberAt(std::string_view text, std::size_t from) {
    int value = 0;
    std::size_t i = from;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checking inside the loop stops a long digit run before int can overflow; "COM300"
        // returns 0 once the value reaches 300.
        if (value > kMaxComNumber)
            return 0;
    }
    return value;
}

int ComNumberOf(std::string_view text) {
    // "COM1" is the shortest text that can name a port.
    if (text.size() < 4)
        return 0;
    for (std::size_t at = text.find("COM"); at != std::string_view::npos;
         at = text.find("COM", at + 3)) {
        if (at + 3 < text.size() && isDigit(text[at + 3]))
            return ComNumberAt(text, at + 3);
    }
    return 0;
}

std::string ComPortName(int comNumber) {
    return "COM" + std::to_string(comNumber);
}

void SortComPortNames(std::vector<std::string>& names) {
    // One slot per number. A later name with the same number overwrites the earlier one, which
    // then drops out of the sorted list.
    std::array<const std::string*, kMaxComNumber> slots{};
    for (const std::string& name : names) {
        const int n = portNameKey(name);
        if (n >= 1)
            slots[n - 1] = &name;
    }
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const std::string* name : slots) {
        if (name)
            sorted.push_back(*name);
    }
    // Pads with empty strings so the count of names stays the same.
    sorted.resize(names.size());
    names = std::move(sorted);
}

} // namespace travik::discovery
