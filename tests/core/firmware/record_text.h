#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace travik::test {

// Record lines built for tests, with their checksums right unless a test spoils them.
std::string SRecord(int type, std::uint32_t address, const std::vector<std::uint8_t>& data);
std::string IntelRecord(int type, std::uint16_t offset, const std::vector<std::uint8_t>& data);

// Lines joined with LF after each.
std::string Lines(const std::vector<std::string>& lines);

} // namespace travik::test
