#pragma once

#include "core/terminal/view_lines.h"

#include <algorithm>
#include <string>

namespace travik::test {

// The bytes a receive view reads, in order, as one string.
inline std::string viewBytes(const terminal::ViewLines& lines, std::size_t begin = 0,
                             std::size_t end = std::string::npos) {
    std::string bytes;
    lines.forEachRun(begin, std::min(end, lines.size()), [&](std::span<const std::uint8_t> run) {
        bytes.append(reinterpret_cast<const char*>(run.data()), run.size());
    });
    return bytes;
}

} // namespace travik::test
