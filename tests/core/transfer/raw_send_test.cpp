// The file send buffer and the raw send's pieces: what goes on the wire, 256 bytes at a time.
#include "core/terminal/crc_kind.h"
#include "core/transfer/file_send_buffer.h"
#include "core/transfer/raw_send_progress.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

using travik::terminal::computeCrc;
using travik::terminal::CrcKind;
using travik::transfer::FileSendBuffer;
using travik::transfer::RawSendProgress;

// The bytes count up and wrap after 255 through uint8_t arithmetic, so 1000 bytes repeat their
// pattern every 256 and a shifted or dropped byte shows up as a mismatch.
std::vector<std::uint8_t> counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t(0));
    return bytes;
}

// Copies what the buffer offers from offset 0 for `total` bytes into a vector, so EXPECT_EQ can
// compare it with the expected data plus check bytes.
std::vector<std::uint8_t> sendable(const FileSendBuffer& buffer, std::uint32_t total) {
    const auto bytes = buffer.sendable(0, total);
    return {bytes.begin(), bytes.end()};
}

// For each CRC kind the check value must sit right after the data in the order that kind's tail in
// the table shows, while size() keeps counting the data alone.
TEST(FileSendBuffer, TheCheckValueFollowsTheDataInTheRawSendersByteOrder) {
    const auto data = counting(1000);
    struct Case {
        CrcKind kind;
        std::vector<std::uint8_t> tail;
    };
    const Case cases[] = {
        {CrcKind::Ibm16, {0xBC, 0x04}},    // 0x04BC, low byte first
        {CrcKind::Ccitt16, {0xA0, 0xDB}},  // 0xDBA0
        {CrcKind::YModem16, {0x96, 0x3F}}, // 0x3F96: low byte first here, unlike a YModem block
        {CrcKind::Ieee32, {0x74, 0xE3, 0xFB, 0x41}}, // most significant byte first
    };
    for (const auto& c : cases) {
        FileSendBuffer buffer;
        buffer.assign(data);
        const auto crc = computeCrc(c.kind, buffer.data());
        // storeCheck returns how many check bytes it stored after the data, 2 or 4 here, so adding
        // it to size() gives the number of bytes to send.
        const std::uint32_t total = buffer.size() + buffer.storeCheck(crc);
        ASSERT_EQ(total, 1000 + c.tail.size());
        auto expected = data;
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(sendable(buffer, total), expected) << int(c.kind);
        EXPECT_EQ(buffer.size(), 1000u) << "the check value is not data";
    }
}

TEST(FileSendBuffer, A16MiBFileLoadsWholeWithRoomForItsCrc32) {
    travik::test::TempDir dir;
    const auto path = dir / "full.bin";
    // The file starts as "head", and resize_file pads it to kCapacity with zero bytes, so the
    // first byte shows the contents were really read.
    dir.write("full.bin", "head");
    std::filesystem::resize_file(path, FileSendBuffer::kCapacity);
    FileSendBuffer buffer;
    ASSERT_TRUE(buffer.load(path));
    ASSERT_EQ(buffer.size(), FileSendBuffer::kCapacity);
    EXPECT_EQ(buffer.data()[0], 'h');
    const auto crc = computeCrc(CrcKind::Ieee32, buffer.data());
    ASSERT_EQ(buffer.storeCheck(crc), 4u);
    const auto tail = buffer.sendable(FileSendBuffer::kCapacity, 4);
    EXPECT_EQ(
        std::vector<std::uint8_t>(tail.begin(), tail.end()),
        (std::vector<std::uint8_t>{std::uint8_t(crc.value >> 24), std::uint8_t(crc.value >> 16),
                                   std::uint8_t(crc.value >> 8), std::uint8_t(crc.value)}));
    // Starting 2 bytes into the 4-byte check and asking for 256 bytes gives only the last 2,
    // because sendable stops at the end of the stored check.
    EXPECT_TRUE(buffer.sendable(FileSendBuffer::kCapacity + 2, 256).size() == 2)
        << "nothing is read past the check value's room";
}

TEST(FileSendBuffer, ALargerFileIsRefusedWithItsSizeAndNotCut) {
    travik::test::TempDir dir;
    dir.write("ab.bin", "ab");
    FileSendBuffer buffer;
    ASSERT_TRUE(buffer.load(dir / "ab.bin"));
    // The sizes run from one byte over capacity up to 5 GiB, which passes 32 bits, so fileSize
    // must report the size without cutting it.
    for (const std::uint64_t size : {std::uint64_t{FileSendBuffer::kCapacity} + 1,
                                     std::uint64_t{20'000'000}, std::uint64_t{5} << 30}) {
        const auto path = dir / "big.bin";
        dir.write("big.bin", "");
        std::filesystem::resize_file(path, size);
        const auto loaded = buffer.load(path);
        ASSERT_FALSE(loaded) << size;
        EXPECT_EQ(loaded.error().failure, FileSendBuffer::LoadFailure::TooLarge);
        EXPECT_EQ(loaded.error().fileSize, size);
        // The buffer loaded "ab" before the loop, and each refused load must leave those two bytes
        // in place.
        EXPECT_EQ(sendable(buffer, 2), (std::vector<std::uint8_t>{'a', 'b'}))
            << "the buffer keeps what it had";
    }
}

TEST(FileSendBuffer, AFailedLoadSaysWhyAndKeepsWhatWasLoaded) {
    travik::test::TempDir dir;
    dir.write("empty.bin", "");
    dir.write("ab.bin", "ab");
    std::filesystem::create_directory(dir / "folder");
    FileSendBuffer buffer;
    ASSERT_TRUE(buffer.load(dir / "ab.bin"));

    auto missing = buffer.load(dir / "none.bin");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().failure, FileSendBuffer::LoadFailure::Missing);
    // A directory exists, so it is reported as Unreadable rather than Missing.
    auto folder = buffer.load(dir / "folder");
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().failure, FileSendBuffer::LoadFailure::Unreadable);
    EXPECT_EQ(sendable(buffer, 2), (std::vector<std::uint8_t>{'a', 'b'}));

    // An empty file counts as a successful load, unlike the failures above, and it replaces "ab"
    // with no data.
    ASSERT_TRUE(buffer.load(dir / "empty.bin"));
    EXPECT_EQ(buffer.size(), 0u);
}

// next() hands out pieces of at most 256 bytes and marks the last one, and advance() moves past
// it; a total of 0 still gives one empty piece flagged last.
TEST(RawSendProgress, PiecesOf256BytesTheLastOneShort) {
    struct Case {
        std::uint32_t total;
        std::vector<std::uint32_t> pieces;
    };
    const Case cases[] = {
        {0, {0}},     // one tick that sends nothing and ends the send
        {2, {2}},     // an empty file with a CRC16: the check bytes alone
        {256, {256}}, // 0 + 256 is not below 256: the last piece at once
        {257, {256, 1}}, {1002, {256, 256, 256, 234}},
    };
    for (const auto& c : cases) {
        RawSendProgress progress;
        progress.restart(c.total);
        std::vector<std::uint32_t> sizes;
        std::uint32_t expectedOffset = 0;
        // The loop stops only on a piece flagged last, and each offset must equal the sum of the
        // sizes before it; for 1002 that is 256 × 3 + 234.
        for (;;) {
            const auto piece = progress.next();
            EXPECT_EQ(piece.offset, expectedOffset);
            sizes.push_back(piece.size);
            progress.advance(piece);
            expectedOffset += piece.size;
            if (piece.last)
                break;
        }
        EXPECT_EQ(sizes, c.pieces) << c.total;
        EXPECT_TRUE(progress.finished());
        EXPECT_EQ(progress.percent(), 100u);
    }
}

} // namespace
