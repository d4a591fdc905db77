#include "core/firmware/intel_hex_reader.h"

#include "core/firmware/hex_text.h"
#include "core/firmware/image_texts.h"
#include "core/firmware/record_line.h"

#include <algorithm>
#include <string>

namespace travik::firmware {

namespace {

constexpr std::size_t kSegmentSize = 0x10000;

enum RecordType : std::uint8_t {
    kData = 0,
    kEndOfFile = 1,
    kExtendedSegmentAddress = 2,
    kStartSegmentAddress = 3,
    kExtendedLinearAddress = 4,
    kStartLinearAddress = 5,
};

} // namespace

ImageResult ParseIntelHexLines(std::string_view text, ImageFileTypeCode fileType) {
    IntelHexReader reader(fileType);
    return ReadImageText(reader, text);
}

Expected<void, LoadError> IntelHexReader::readLine(std::string_view line, std::size_t number) {
    if (endOfFileLine_ != 0) {
        if (linesAfterEnd_++ == 0)
            firstLineAfterEnd_ = number;
        return {};
    }
    if (line.front() != ':')
        return FormatFault(number, "record does not begin with ':'");
    RecordBytes record;
    if (auto decoded = DecodeRecordDigits(line.substr(1), 2, record); !decoded)
        return FormatFault(number, decoded.error());
    if (record.size < 5)
        return FormatFault(number, "record is too short");
    const std::uint8_t* bytes = record.bytes.data();
    const std::size_t count = bytes[0];
    if (record.size != count + 5) {
        return FormatFault(number, "byte count " + HexNumber(count, 2) + " calls for " +
                                       std::to_string(11 + 2 * count) +
                                       " characters, the line has " + std::to_string(line.size()));
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i < count + 4; ++i)
        sum += bytes[i];
    const auto expected = static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
    if (bytes[count + 4] != expected) {
        return unexpected(LoadError{LoadErrorKind::BadChecksum, number,
                                    "checksum " + HexNumber(bytes[count + 4], 2) +
                                        " differs from the record's " + HexNumber(expected, 2),
                                    std::string(texts::kIntelHexChecksumWrong)});
    }

    const auto offset = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    const std::uint8_t type = bytes[3];
    const std::uint8_t* data = bytes + 4;
    const auto needCount = [&](std::size_t wanted) -> Expected<void, LoadError> {
        if (count == wanted)
            return {};
        return FormatFault(number, "record of type " + HexNumber(type, 2) + " must hold " +
                                       std::to_string(wanted) + " bytes, not " +
                                       std::to_string(count));
    };
    switch (type) {
    case kData:
        return placeData(offset, data, count, number);
    case kEndOfFile:
        endOfFileLine_ = number;
        return needCount(0);
    case kExtendedSegmentAddress:
        if (auto sized = needCount(2); !sized)
            return sized;
        base_ = static_cast<std::uint32_t>(data[0] << 8 | data[1]) * 16;
        segmented_ = true;
        return {};
    case kExtendedLinearAddress:
        if (auto sized = needCount(2); !sized)
            return sized;
        base_ = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 16;
        segmented_ = false;
        return {};
    case kStartSegmentAddress:
    case kStartLinearAddress:
        return needCount(4);
    default:
        return FormatFault(number, "unknown record type " + HexNumber(type, 2),
                           LoadErrorKind::UnknownRecordType);
    }
}

Expected<void, LoadError> IntelHexReader::placeData(std::uint16_t offset, const std::uint8_t* data,
                                                    std::size_t size, std::size_t line) {
    // Under a segment address the offset wraps at the end of the 64 KiB segment, as the format
    // defines; under a linear address the data simply run on.
    const std::size_t first = segmented_ ? std::min(size, kSegmentSize - offset) : size;
    const DataRun runs[2] = {{std::uint64_t{base_} + offset, {data, first}},
                             {base_, {data + first, size - first}}};
    return builder_.place(runs, line);
}

ImageResult IntelHexReader::finish(std::size_t lineCount) {
    if (endOfFileLine_ == 0 && builder_.placedAny()) {
        return FormatFault(lineCount + 1, "no end-of-file record: file may be truncated",
                           LoadErrorKind::MissingEndOfFile);
    }
    if (linesAfterEnd_ != 0) {
        builder_.warn({LoadWarningKind::LinesAfterEndOfFile, firstLineAfterEnd_,
                       std::to_string(linesAfterEnd_) + (linesAfterEnd_ == 1 ? " line" : " lines") +
                           " after the end-of-file record of line " +
                           std::to_string(endOfFileLine_) + " ignored"});
    }
    return std::move(builder_).finish(fileType_);
}

} // namespace travik::firmware
