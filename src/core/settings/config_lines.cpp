/*
 * Cuts a setting line to its value before the first blank or ';'.
 */
#include "core/settings/config_lines.h"

namespace travik::settings {

std::string_view ValueCut(std::string_view line) {
    return line.substr(0, line.find_first_of(" ;"));
}

} // namespace travik::settings
