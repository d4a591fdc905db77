#include "core/firmware/record_line.h"

#include "core/firmware/hex_text.h"
#include "core/firmware/image_texts.h"

namespace travik::firmware {

Expected<void, std::string> DecodeRecordDigits(std::string_view digits, std::size_t firstColumn,
                                               RecordBytes& record) {
    if (digits.size() / 2 > record.bytes.size())
        return unexpected(std::string("record is longer than a line may be"));
    if (DecodeHexPairs(digits, record.bytes.data())) {
        record.size = digits.size() / 2;
        return {};
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (HexDigitValue(digits[i]) < 0) {
            return unexpected("column " + std::to_string(firstColumn + i) + ": character " +
                              HexNumber(static_cast<unsigned char>(digits[i]), 2) +
                              " is no hex digit");
        }
    }
    return unexpected(std::string("odd number of hex digits"));
}

Unexpected<LoadError> FormatFault(std::size_t line, std::string reason, LoadErrorKind kind) {
    return unexpected(
        LoadError{kind, line, std::move(reason), std::string(texts::kHexFormatError)});
}

} // namespace travik::firmware
