/*
 * Builds S-record and Intel HEX lines as uppercase hex text with correct checksums, and joins
 * lines with an LF after each, for the loader tests.
 */
#include "record_text.h"

#include <cstdio>

namespace travik::test {

namespace {

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char pair[3];
    for (std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

} // namespace

std::string SRecord(int type, std::uint32_t address, const std::vector<std::uint8_t>& data) {
    // Address bytes for S0 to S9, indexed by type, so type must be 0 to 9.
    static constexpr int kAddressBytes[10] = {2, 2, 3, 4, 2, 2, 3, 4, 3, 2};
    const int addressBytes = kAddressBytes[type];
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(addressBytes + data.size() + 1)};
    for (int i = addressBytes - 1; i >= 0; --i)
        bytes.push_back(static_cast<std::uint8_t>(address >> (8 * i)));
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t byte : bytes)
        sum += byte;
    // Ones' complement of the sum's low byte: SRecord(9, 0, {}) has bytes 03 00 00, sum 3 and
    // checksum FC, giving "S9030000FC".
    bytes.push_back(static_cast<std::uint8_t>(~sum));
    return "S" + std::to_string(type) + HexBytes(bytes);
}

std::string IntelRecord(int type, std::uint16_t offset, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes{
        static_cast<std::uint8_t>(data.size()), static_cast<std::uint8_t>(offset >> 8),
        static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(type)};
    bytes.insert(bytes.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t byte : bytes)
        sum += byte;
    // Two's complement of the low byte, so all bytes sum to 0 mod 256: IntelRecord(1, 0, {}) sums
    // to 1 and ends in FF. A sum of exactly 0 gives 0x100, which the cast turns into 00.
    bytes.push_back(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
    return ":" + HexBytes(bytes);
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace travik::test
