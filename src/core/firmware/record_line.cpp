/*
 * Helpers shared by the record readers: decoding a record's hex digits into a fixed buffer, and
 * building the texts of checksum and format faults.
 */
#include "core/firmware/record_line.h"

#include "core/firmware/hex_text.h"
#include "core/firmware/image_texts.h"

namespace travik::firmware {

Expected<void, LocalizedString> DecodeRecordDigits(std::string_view digits, std::size_t firstColumn,
                                                   RecordBytes& record) {
    // Checked before decoding so DecodeHexPairs never writes past the buffer; with lines of at
    // most 1023 characters it does not trip.
    if (digits.size() / 2 > record.bytes.size())
        return unexpected(
            LocalizedString{"记录比一行允许的长度更长", "record is longer than a line may be"});
    if (DecodeHexPairs(digits, record.bytes.data())) {
        record.size = digits.size() / 2;
        return {};
    }
    // Only after the pair decode fails are the digits scanned again to name the first non-hex
    // character. Its column counts from firstColumn; for example, a bad third digit after ':' is
    // column 4.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (HexDigitValue(digits[i]) < 0) {
            const std::string column = std::to_string(firstColumn + i);
            const std::string code = HexNumber(static_cast<unsigned char>(digits[i]), 2);
            return unexpected(
                LocalizedString{"第 " + column + " 列：字符 " + code + " 不是十六进制数字",
                                "column " + column + ": character " + code + " is no hex digit"});
        }
    }
    return unexpected(LocalizedString{"十六进制数字的个数为奇数", "odd number of hex digits"});
}

LocalizedString ChecksumReason(std::uint8_t found, std::uint8_t expected) {
    const std::string in = HexNumber(found, 2);
    const std::string calledFor = HexNumber(expected, 2);
    return {"校验和 " + in + " 与记录应有的 " + calledFor + " 不符",
            "checksum " + in + " differs from the record's " + calledFor};
}

Unexpected<LoadError> FormatFault(std::size_t line, LocalizedString reason, LoadErrorKind kind) {
    // Every format fault carries the same console text, whatever its reason.
    return unexpected(
        LoadError{kind, line, std::move(reason), std::string(texts::kHexFormatError)});
}

} // namespace travik::firmware
