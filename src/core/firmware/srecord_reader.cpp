#include "core/firmware/srecord_reader.h"

#include "core/firmware/hex_text.h"
#include "core/firmware/image_texts.h"
#include "core/firmware/record_line.h"

#include <string>

namespace travik::firmware {

namespace {

// Address bytes of S0 to S9; S4 is no record type.
constexpr int kAddressBytes[10] = {2, 2, 3, 4, 0, 2, 3, 4, 3, 2};

} // namespace

ImageResult ParseSRecordLines(std::string_view text, ImageFileTypeCode fileType) {
    SRecordReader reader(fileType);
    return ReadImageText(reader, text);
}

Expected<void, LoadError> SRecordReader::readLine(std::string_view line, std::size_t number) {
    if (line.front() != 'S')
        return FormatFault(number, "record does not begin with S");
    if (line.size() < 4)
        return FormatFault(number, "record is too short");
    const char typeDigit = line[1];
    if (typeDigit < '0' || typeDigit > '9' || typeDigit == '4') {
        return FormatFault(number, std::string("unknown record type S") + typeDigit,
                           LoadErrorKind::UnknownRecordType);
    }
    const int type = typeDigit - '0';

    RecordBytes record;
    if (auto decoded = DecodeRecordDigits(line.substr(2), 3, record); !decoded)
        return FormatFault(number, decoded.error());
    const std::uint8_t* bytes = record.bytes.data();
    const std::size_t count = bytes[0];
    if (record.size != count + 1) {
        return FormatFault(number, "count " + HexNumber(count, 2) + " calls for " +
                                       std::to_string(4 + 2 * count) +
                                       " characters, the line has " + std::to_string(line.size()));
    }
    const std::size_t addressBytes = kAddressBytes[type];
    if (count < addressBytes + 1)
        return FormatFault(number,
                           "count " + HexNumber(count, 2) + " leaves no room for the address");

    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    const std::uint8_t expected = static_cast<std::uint8_t>(~sum);
    if (bytes[count] != expected) {
        return unexpected(LoadError{LoadErrorKind::BadChecksum, number,
                                    "checksum " + HexNumber(bytes[count], 2) +
                                        " differs from the record's " + HexNumber(expected, 2),
                                    std::string(texts::kSRecordChecksumWrong)});
    }

    std::uint32_t address = 0;
    for (std::size_t i = 1; i <= addressBytes; ++i)
        address = address << 8 | bytes[i];
    const std::size_t dataBytes = count - addressBytes - 1;

    switch (type) {
    case 1:
    case 2:
    case 3: {
        ++dataRecords_;
        const DataRun run{address, {bytes + 1 + addressBytes, dataBytes}};
        return builder_.place({&run, 1}, number);
    }
    case 5:
    case 6:
        if (dataBytes != 0)
            return FormatFault(number, "count record carries data");
        if (address != dataRecords_) {
            return FormatFault(number,
                               "record counts " + std::to_string(address) +
                                   " data records, the file has " + std::to_string(dataRecords_) +
                                   " before it",
                               LoadErrorKind::RecordCountMismatch);
        }
        return {};
    case 7:
    case 8:
    case 9:
        if (dataBytes != 0)
            return FormatFault(number, "start address record carries data");
        terminated_ = true;
        return {};
    default: // S0: the header's text is no part of the image
        return {};
    }
}

ImageResult SRecordReader::finish(std::size_t) {
    // Every tool closes an S-record file with a start address record, so a file without one was
    // most likely cut short at a line end.
    if (!terminated_) {
        builder_.warn({LoadWarningKind::NoTerminationRecord, 0,
                       "file may be truncated: no termination record"});
    }
    return std::move(builder_).finish(fileType_);
}

} // namespace travik::firmware
