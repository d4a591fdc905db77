#pragma once

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

namespace travik::bench {

// The process's resident memory now and at its highest, in bytes, as the kernel counts them.
struct MemoryUse {
    std::size_t resident = 0;
    std::size_t peak = 0;
};

inline MemoryUse memoryUse() {
    MemoryUse use;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        const auto kibibytesAfter = [&](const char* key) {
            return std::stoul(line.substr(std::char_traits<char>::length(key))) * 1024;
        };
        if (line.starts_with("VmRSS:"))
            use.resident = kibibytesAfter("VmRSS:");
        else if (line.starts_with("VmHWM:"))
            use.peak = kibibytesAfter("VmHWM:");
    }
    return use;
}

// Starts the peak afresh at what is resident now, so that the next peak read belongs to what
// runs from here on. Where the kernel does not let it, says so once: every peak read after is
// then the process's since its start.
inline void restartPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.close();
    static bool told = false;
    if (clearRefs.fail() && !std::exchange(told, true))
        std::fprintf(stderr, "the peak cannot start afresh (/proc/self/clear_refs): each peak "
                             "shown is the process's since its start\n");
}

inline double mebibytes(std::size_t bytes) {
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace travik::bench
