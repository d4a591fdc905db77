/*
 * Reads Motorola S-record text into a firmware image one line at a time. ParseSRecordLines makes a
 * fresh SRecordReader and hands it to ReadImageText with the text. readLine checks each record's
 * framing, length, address room and checksum, then does one of four things by type: it places data
 * into the shared ImageBuilder, checks count records against the data records seen, closes on
 * start addresses, or tallies headers that come after data. finish turns the late-header tally and
 * a missing termination into warnings, then moves the builder out, so it must be the last call on
 * a reader.
 */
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

// The file type passes through untouched until finish labels the built image with it.
ImageResult ParseSRecordLines(std::string_view text, ImageFileTypeCode fileType) {
    SRecordReader reader(fileType);
    return ReadImageText(reader, text);
}

// Checks run in a fixed order, so each fault names the first thing wrong: leading S, length, type
// digit, hex digits, count against length, address room, checksum. front() is read before any
// length test, so the line must hold at least one character.
Expected<void, LoadError> SRecordReader::readLine(std::string_view line, std::size_t number) {
    if (line.front() != 'S')
        return FormatFault(number, {"记录不以 S 开头", "record does not begin with S"});
    // Four characters is the least that holds "S", the type digit and the two hex digits of the
    // count byte.
    if (line.size() < 4)
        return FormatFault(number, {"记录太短", "record is too short"});
    const char typeDigit = line[1];
    // Anything but a digit, and S4, gives the UnknownRecordType kind rather than a plain format
    // fault.
    if (typeDigit < '0' || typeDigit > '9' || typeDigit == '4') {
        const std::string type = std::string("S") + typeDigit;
        return FormatFault(number, {"未知的记录类型 " + type, "unknown record type " + type},
                           LoadErrorKind::UnknownRecordType);
    }
    const int type = typeDigit - '0';

    RecordBytes record;
    // Everything after "S" and the type digit is decoded into bytes, so record.bytes[0] is the
    // count byte.
    if (auto decoded = DecodeRecordDigits(line.substr(2), 3, record); !decoded)
        return FormatFault(number, decoded.error());
    const std::uint8_t* bytes = record.bytes.data();
    const std::size_t count = bytes[0];
    // The count covers address, data and checksum but not itself, so a record decodes to count + 1
    // bytes. For example "S113…" counts 0x13 = 19, which calls for 20 bytes, or 4 + 2 × 19 = 42
    // characters.
    if (record.size != count + 1) {
        const std::string counted = HexNumber(count, 2);
        const std::string wanted = std::to_string(4 + 2 * count);
        const std::string has = std::to_string(line.size());
        return FormatFault(
            number,
            {"长度 " + counted + " 要求 " + wanted + " 个字符，该行有 " + has + " 个",
             "count " + counted + " calls for " + wanted + " characters, the line has " + has});
    }
    // The address width comes from the type digit, for example 3 bytes for S2; S4 never reaches
    // here.
    const std::size_t addressBytes = kAddressBytes[type];
    // The count must hold at least the address and the checksum. An S3 with count 5 has 4 address
    // bytes, 1 checksum byte and no data.
    if (count < addressBytes + 1)
        return FormatFault(number,
                           {"长度 " + HexNumber(count, 2) + " 容不下地址",
                            "count " + HexNumber(count, 2) + " leaves no room for the address"});

    // The checksum covers the count, address and data bytes, indices 0 to count − 1. Its low byte,
    // complemented, must equal the last byte: bytes 03 00 00 sum to 3, so the checksum byte must
    // be 0xFC.
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += bytes[i];
    const std::uint8_t expected = static_cast<std::uint8_t>(~sum);
    if (bytes[count] != expected) {
        return unexpected(LoadError{LoadErrorKind::BadChecksum, number,
                                    ChecksumReason(bytes[count], expected),
                                    std::string(texts::kSRecordChecksumWrong)});
    }

    // The address bytes are big-endian: 00 10 becomes 0x0010.
    std::uint32_t address = 0;
    for (std::size_t i = 1; i <= addressBytes; ++i)
        address = address << 8 | bytes[i];
    // For example S1 with count 19 leaves 19 − 2 − 1 = 16 data bytes.
    const std::size_t dataBytes = count - addressBytes - 1;

    switch (type) {
    case 1:
    case 2:
    case 3: {
        // Any data record reopens the file, so only a termination record after the last data
        // record counts as closing it.
        ++dataRecords_;
        closed_ = false;
        // The run points into record's buffer, which lives until place returns; place gets the
        // line number to report with.
        const DataRun run{address, {bytes + 1 + addressBytes, dataBytes}};
        return builder_.place({&run, 1}, number);
    }
    case 5:
    case 6:
        if (dataBytes != 0)
            return FormatFault(number, {"计数记录带有数据", "count record carries data"});
        // The address field of S5 or S6 carries the number of data records read so far, counted
        // across the whole text. Three S1 records followed by an S5 with address 3 pass.
        if (address != dataRecords_) {
            const std::string counted = std::to_string(address);
            const std::string read = std::to_string(dataRecords_);
            return FormatFault(
                number,
                {"计数记录为 " + counted + " 条数据记录，之前实有 " + read + " 条：文件已损坏",
                 "record counts " + counted + " data records, the file has " + read +
                     " before it: the file is damaged"},
                LoadErrorKind::RecordCountMismatch);
        }
        closed_ = true;
        return {};
    case 7:
    case 8:
    case 9:
        if (dataBytes != 0)
            return FormatFault(number,
                               {"起始地址记录带有数据", "start address record carries data"});
        // The start address is checked for framing only; its value is not kept.
        closed_ = true;
        return {};
    default: // S0: the header's text is no part of the image
        // Headers lead a file: one after data records is a second file joined on, or a data
        // record whose type digit was changed, whose bytes would go missing unseen.
        if (dataRecords_ != 0) {
            // Only the first late header sets the line, because the post-increment tests the old
            // count.
            if (lateHeaders_++ == 0)
                firstLateHeaderLine_ = number;
            // dataBytes here is the header's text after its address.
            lateHeaderBytes_ += dataBytes;
        }
        return {};
    }
}

// The line count is not used. Warnings go into the builder before builder_ is moved out, so
// nothing may use this reader afterwards.
ImageResult SRecordReader::finish(std::size_t) {
    if (lateHeaders_ != 0) {
        const std::string bytes = std::to_string(lateHeaderBytes_);
        const std::string headers = std::to_string(lateHeaders_);
        const std::string line = std::to_string(firstLateHeaderLine_);
        // All late headers give one warning at the first one's line; the English text picks
        // singular or plural for both counts.
        builder_.warn({LoadWarningKind::HeaderAfterData,
                       firstLateHeaderLine_,
                       {"已忽略数据记录之后 " + headers + " 条头记录中的 " + bytes +
                            " 个字节（第 " + line + " 行起）",
                        bytes + (lateHeaderBytes_ == 1 ? " byte" : " bytes") + " of " + headers +
                            (lateHeaders_ == 1 ? " header record" : " header records") +
                            " after data records ignored (from line " + line + " on)"}});
    }
    // A start address record closes a file; without a start address, srec_cat closes it with
    // the count of its data records instead. Data records after either begin anew what may have
    // been cut short at a line end.
    if (!closed_)
        builder_.warn(
            {LoadWarningKind::NoTerminationRecord,
             0,
             {"文件可能不完整：没有结束记录", "file may be truncated: no termination record"}});
    return std::move(builder_).finish(fileType_);
}

} // namespace travik::firmware
