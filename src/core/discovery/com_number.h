#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace travik::discovery {

// Port numbers run from 1 to 256, as on the system the COMn names come from.
inline constexpr int kMaxComNumber = 256;

// The port number named in a text: the digits right after the first upper-case "COM" that is
// followed by a digit. 0 when the text names no port, also when the digits exceed 256.
int ComNumberOf(std::string_view text);

// "COM" followed by the number in decimal.
std::string ComPortName(int comNumber);

// Reorders port names by number in place. A name without a number between 1 and 256, and a
// name whose number a later name also has, becomes an empty line at the end; the count stays.
void SortComPortNames(std::vector<std::string>& names);

// The value of the digit run that starts at `from`, or 0 when there is none or it exceeds 256.
int ComNumberAt(std::string_view text, std::size_t from);

} // namespace travik::discovery
