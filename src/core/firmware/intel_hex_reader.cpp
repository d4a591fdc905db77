/*
 * Turns Intel HEX record lines into an image. ParseIntelHexLines runs an IntelHexReader over text
 * held in memory through ReadImageText, which hands each non-blank line to readLine and then calls
 * finish. readLine checks each record's digits, length and checksum. It then either places data
 * into the shared builder_ through placeData, or updates base_ and segmented_, which every later
 * data record is placed by. Once an end-of-file record is seen, endOfFileLine_ makes each
 * following line count only toward a warning, and finish adds the warnings before handing the
 * builder's content over as the result.
 */
#include "core/firmware/intel_hex_reader.h"

#include "core/firmware/hex_text.h"
#include "core/firmware/image_texts.h"
#include "core/firmware/record_line.h"

#include <algorithm>
#include <string>

namespace travik::firmware {

namespace {

// One 64 KiB segment; segment-addressed data wrap at this boundary in placeData.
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

// Each call has a fresh reader, so address state and the end-of-file mark never carry over between
// texts.
ImageResult ParseIntelHexLines(std::string_view text, ImageFileTypeCode fileType) {
    IntelHexReader reader(fileType);
    return ReadImageText(reader, text);
}

Expected<void, LoadError> IntelHexReader::readLine(std::string_view line, std::size_t number) {
    // After the end-of-file record no line is checked, so even a malformed trailing line is no
    // fault; only the count and the first such line are kept for finish.
    if (endOfFileLine_ != 0) {
        if (linesAfterEnd_++ == 0)
            firstLineAfterEnd_ = number;
        return {};
    }
    // The splitter passes on no blank line, so front() always has a character to read.
    if (line.front() != ':')
        return FormatFault(number, {"记录不以 ':' 开头", "record does not begin with ':'"});
    RecordBytes record;
    // The digits begin at column 2, after the ':', so a fault's column matches what an editor
    // shows.
    if (auto decoded = DecodeRecordDigits(line.substr(1), 2, record); !decoded)
        return FormatFault(number, decoded.error());
    // Five bytes is the least a record holds: count, two offset bytes, type and checksum.
    if (record.size < 5)
        return FormatFault(number, {"记录太短", "record is too short"});
    const std::uint8_t* bytes = record.bytes.data();
    const std::size_t count = bytes[0];
    // The count byte must match the decoded length; for example, count 0x10 calls for 21 bytes,
    // that is 11 + 2 * 16 = 43 characters with the ':'.
    if (record.size != count + 5) {
        const std::string counted = HexNumber(count, 2);
        const std::string wanted = std::to_string(11 + 2 * count);
        const std::string has = std::to_string(line.size());
        return FormatFault(
            number, {"字节数 " + counted + " 要求 " + wanted + " 个字符，该行有 " + has + " 个",
                     "byte count " + counted + " calls for " + wanted +
                         " characters, the line has " + has});
    }
    // The checksum is the two's complement of the low byte of the sum of all bytes before it; for
    // example, 02 00 00 04 sums to 6, so 0xFA is expected, and a low byte of 0 gives 0x100, which
    // the cast turns into 0.
    unsigned sum = 0;
    for (std::size_t i = 0; i < count + 4; ++i)
        sum += bytes[i];
    const auto expected = static_cast<std::uint8_t>(0x100 - (sum & 0xFF));
    if (bytes[count + 4] != expected) {
        return unexpected(LoadError{LoadErrorKind::BadChecksum, number,
                                    ChecksumReason(bytes[count + 4], expected),
                                    std::string(texts::kIntelHexChecksumWrong)});
    }

    // The load offset is big-endian in bytes 1 and 2.
    const auto offset = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    const std::uint8_t type = bytes[3];
    const std::uint8_t* data = bytes + 4;
    // Checks the data length of a fixed-size record type and, on a mismatch, builds a format fault
    // naming the type, the count it needs and the count it has.
    const auto needCount = [&](std::size_t wanted) -> Expected<void, LoadError> {
        if (count == wanted)
            return {};
        const std::string typeText = HexNumber(type, 2);
        const std::string must = std::to_string(wanted);
        const std::string has = std::to_string(count);
        return FormatFault(
            number, {"类型 " + typeText + " 的记录应有 " + must + " 个字节，而不是 " + has + " 个",
                     "record of type " + typeText + " must hold " + must + " bytes, not " + has});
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
        // A segment base is the 16-bit value times 16; for example, 0x1200 gives 0x12000.
        base_ = static_cast<std::uint32_t>(data[0] << 8 | data[1]) * 16;
        segmented_ = true;
        return {};
    case kExtendedLinearAddress:
        if (auto sized = needCount(2); !sized)
            return sized;
        // A linear base fills the upper 16 bits; for example, 0x0800 gives 0x08000000.
        base_ = static_cast<std::uint32_t>(data[0] << 8 | data[1]) << 16;
        segmented_ = false;
        return {};
    case kStartSegmentAddress:
    case kStartLinearAddress:
        // Start addresses are only length-checked; their values never enter the image.
        return needCount(4);
    // An unknown type gets its own error kind rather than BadRecord, though the console text is
    // the same format error.
    default:
        return FormatFault(
            number,
            {"未知的记录类型 " + HexNumber(type, 2), "unknown record type " + HexNumber(type, 2)},
            LoadErrorKind::UnknownRecordType);
    }
}

Expected<void, LoadError> IntelHexReader::placeData(std::uint16_t offset, const std::uint8_t* data,
                                                    std::size_t size, std::size_t line) {
    // Under a segment address the offset wraps at the end of the 64 KiB segment, as the format
    // defines; under a linear address the data simply run on.
    const std::size_t first = segmented_ ? std::min(size, kSegmentSize - offset) : size;
    // The sum is widened to 64 bits so base_ plus offset cannot wrap. The second run starts at the
    // segment's own start with the bytes past the wrap, and is empty in linear mode. For example,
    // with offset 0xFFF8 and 16 bytes under a segment, first is 8: eight bytes go to base_ +
    // 0xFFF8 and eight go to base_.
    const DataRun runs[2] = {{std::uint64_t{base_} + offset, {data, first}},
                             {base_, {data + first, size - first}}};
    // Both runs go to the builder together, tagged with the record's line.
    return builder_.place(runs, line);
}

// The line count goes unused: the warnings name lines the reader kept itself.
ImageResult IntelHexReader::finish(std::size_t) {
    // As with an S-record file without its closing record, what was read is whole records: the
    // file may have been cut short at a line end, which the user can judge.
    if (endOfFileLine_ == 0) {
        builder_.warn(
            {LoadWarningKind::NoTerminationRecord,
             0,
             {"文件可能不完整：没有文件结束记录", "file may be truncated: no end-of-file record"}});
    }
    if (linesAfterEnd_ != 0) {
        const std::string lines = std::to_string(linesAfterEnd_);
        const std::string end = std::to_string(endOfFileLine_);
        // The warning points at the first ignored line, and its English text picks "line" or
        // "lines" by the count.
        builder_.warn({LoadWarningKind::LinesAfterEndOfFile,
                       firstLineAfterEnd_,
                       {"第 " + end + " 行的文件结束记录之后的 " + lines + " 行已忽略",
                        lines + (linesAfterEnd_ == 1 ? " line" : " lines") +
                            " after the end-of-file record of line " + end + " ignored"}});
    }
    // builder_ is consumed as an rvalue here, so this is the reader's last use of it.
    return std::move(builder_).finish(fileType_);
}

} // namespace travik::firmware
