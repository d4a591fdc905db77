/*
 * Test helpers that run the srec_cat and srec_info tools in a temporary directory and turn their
 * output into values a test can compare. RunIn is the shared path: both other helpers run their
 * tool through it, so a failing tool fails the test while its output is still returned.
 */
#include "srec_tools.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <regex>

namespace travik::test {

std::string RunIn(const TempDir& dir, const std::string& command) {
    // Relative file names in the command resolve inside dir, because the shell first changes into
    // it.
    const std::string line = "cd '" + dir.path().string() + "' && " + command;
    std::FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return {};
    }
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    // pclose gives the command's exit status; a nonzero status fails the test, and the message
    // carries the collected output.
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command << "\n" << output;
    return output;
}

std::vector<std::uint8_t> SrecCatImage(const TempDir& dir, const std::string& input) {
    // Gaps are filled with 0xFF across the input's own span, and addresses are shifted down by its
    // lowest one, so byte 0 of ref.bin holds the input's lowest address.
    RunIn(dir, "srec_cat '(' " + input + " -fill 0xFF -over " + input + " ')' -offset - " +
                   "-minimum-addr " + input + " -o ref.bin -binary");
    const std::string bytes = dir.read("ref.bin");
    return {bytes.begin(), bytes.end()};
}

AddressRange SrecInfoRange(const TempDir& dir, const std::string& input) {
    const std::string info = RunIn(dir, "srec_info " + input);
    const std::size_t data = info.find("Data:");
    if (data == std::string::npos)
        return {};
    // Data:   020000 - 02003F, then one indented line per further block, in rising order.
    static const std::regex block("([0-9A-F]+) - ([0-9A-F]+)");
    // The range starts inverted so the first block sets both ends; when no block matches, the
    // result stays {UINT32_MAX, 0}.
    AddressRange range{UINT32_MAX, 0};
    const std::string blocks = info.substr(data);
    for (std::sregex_iterator it(blocks.begin(), blocks.end(), block), end; it != end; ++it) {
        range.start =
            std::min(range.start, static_cast<std::uint32_t>(std::stoul((*it)[1], nullptr, 16)));
        // srec_info prints inclusive ends, so 1 is added to get the exclusive end: "020000 -
        // 02003F" gives {0x20000, 0x20040}.
        range.end =
            std::max(range.end, static_cast<std::uint32_t>(std::stoul((*it)[2], nullptr, 16)) + 1);
    }
    return range;
}

} // namespace travik::test
