// The HEX text parser on any text: the regrouped text is the text's characters other than
// blanks and tabs, in pairs each followed by a blank, and the bytes are those pairs read as
// hex digits, or nothing with the error that names why.
#include "core/terminal/hex_text.h"
#include "core/terminal/main_string_limit.h"
#include "support/fuzz_require.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using travik::test::Require;

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik::terminal;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t')
            kept += c;
    if (kept.size() % 2 != 0)
        kept += '0';

    const std::string normal = NormalizeHexText(text);
    const auto bytes = HexTextToBytes(text);
    if (text.size() < 2 || kept.empty()) {
        Require(normal.empty());
        Require(!bytes && bytes.error() == HexTextError::TooShort);
        return 0;
    }
    Require(normal.size() == kept.size() / 2 * 3);
    for (std::size_t pair = 0; pair < kept.size() / 2; ++pair) {
        Require(normal.compare(pair * 3, 2, kept, pair * 2, 2) == 0);
        Require(normal[pair * 3 + 2] == ' ');
    }
    // The limit of the main string counts the bytes the parse gives.
    std::u16string units;
    for (char c : text)
        units += char16_t(static_cast<unsigned char>(c));
    Require(MainStringBytes(units, true, false) == kept.size() / 2);

    bool allDigits = true;
    for (char c : kept)
        allDigits = allDigits && digitValue(c) >= 0;
    if (!allDigits) {
        Require(!bytes && bytes.error() == HexTextError::BadDigit);
        return 0;
    }
    Require(bytes && bytes->size() == kept.size() / 2);
    for (std::size_t i = 0; i < bytes->size(); ++i)
        Require((*bytes)[i] == digitValue(kept[2 * i]) * 16 + digitValue(kept[2 * i + 1]));
    return 0;
}
