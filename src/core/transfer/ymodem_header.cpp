#include "core/transfer/ymodem_header.h"

#include "core/common/gbk_cells.h"

#include <algorithm>
#include <limits>

namespace travik::transfer {

namespace {

// A run of digits too long for 64 bits stays here instead of wrapping round to a small size.
constexpr std::uint64_t kSizeCeiling = std::numeric_limits<std::uint64_t>::max();

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t follow = lead < 0x80                   ? 0
                                   : lead >= 0xC2 && lead < 0xE0 ? 1
                                   : lead >= 0xE0 && lead < 0xF0 ? 2
                                   : lead >= 0xF0 && lead < 0xF5 ? 3
                                                                 : 4;
        if (follow > 3 || text.size() - i <= follow)
            return false;
        for (std::size_t k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += follow + 1;
    }
    return true;
}

} // namespace

ReceivedHeader parseHeader(std::span<const std::uint8_t> dataField) {
    ReceivedHeader header;
    const auto nameEnd = std::ranges::find(dataField, std::uint8_t{0});
    header.name.assign(dataField.begin(), nameEnd);
    header.nullHeader = header.name.empty();
    if (nameEnd == dataField.end())
        return header;
    for (auto at = nameEnd + 1; at != dataField.end() && *at >= '0' && *at <= '9'; ++at) {
        header.sizeKnown = true;
        const auto digit = static_cast<std::uint64_t>(*at - '0');
        header.size =
            header.size > (kSizeCeiling - digit) / 10 ? kSizeCeiling : header.size * 10 + digit;
    }
    return header;
}

std::string plainFileName(std::string_view name) {
    // In a name that is not UTF-8 (an 8-bit code page such as GBK) a byte from 0x81 up starts a
    // double-byte character whose second byte may be 0x5C; only a '\' of its own separates.
    const bool utf8 = isValidUtf8(name);
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (!utf8 && IsGbkLeadByte(byte) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        if (byte == '/' || byte == '\\')
            start = i + 1;
    }
    std::string plain;
    for (const char c : name.substr(start)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F)
            plain.push_back(c);
    }
    if (plain == "." || plain == "..")
        plain.clear();
    return plain;
}

} // namespace travik::transfer
