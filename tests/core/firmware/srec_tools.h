#pragma once

#include "support/temp_dir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace travik::test {

// Runs a shell command in dir and returns its standard output; the test fails when it exits
// with a status other than 0.
std::string RunIn(const TempDir& dir, const std::string& command);

// srec_cat's image of an input (a file name and its format option, e.g. "app.hex -Intel") from
// its lowest to its highest address, gaps filled with 0xFF.
std::vector<std::uint8_t> SrecCatImage(const TempDir& dir, const std::string& input);

struct AddressRange {
    std::uint32_t start = 0;
    std::uint32_t end = 0; // exclusive
    bool operator==(const AddressRange&) const = default;
};

// The data range srec_info reports for an input.
AddressRange SrecInfoRange(const TempDir& dir, const std::string& input);

} // namespace travik::test
