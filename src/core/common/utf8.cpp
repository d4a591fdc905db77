/*
 * Decodes UTF-8 one character per call of Utf8Reader::next, moving pos_ past the bytes it returns.
 * Any malformed start gives U+FFFD for that single byte. Utf16Length adds up the UTF-16 code units
 * of the decoded characters.
 */
#include "core/common/utf8.h"

namespace travik {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Returns 0 for continuation bytes 80 to BF and for C0, C1 and F5 to FF, none of which can start a
// valid sequence.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

std::optional<Utf8Reader::Char> Utf8Reader::next() {
    if (pos_ >= text_.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    const int length = sequenceLength(lead);
    const auto single = [&] {
        Char c{kReplacement, text_.substr(pos_, 1)};
        ++pos_;
        return c;
    };
    // A sequence cut off by the end of the text also falls back to a single replaced byte.
    if (length == 0 || pos_ + length > text_.size())
        return single();
    // The mask keeps the lead byte's payload bits: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto cont = static_cast<unsigned char>(text_[pos_ + i]);
        if ((cont & 0xC0) != 0x80)
            return single();
        cp = (cp << 6) | (cont & 0x3F);
    }
    // The C2 lead limit already rules out two-byte overlongs. For example, E0 80 80 decodes to 0,
    // which is below 0x800, so it is rejected here.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return single();
    Char c{cp, text_.substr(pos_, length)};
    pos_ += length;
    return c;
}

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    Utf8Reader reader(utf8);
    while (auto ch = reader.next())
        units += ch->codePoint > 0xFFFF ? 2 : 1;
    return units;
}

} // namespace travik
