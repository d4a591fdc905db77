/*
 * Checks RxBuffer in three ways: how much a read may add before the buffer fills and stops, how
 * display ticks hand each received byte over once, and how bytes lent to views stay as they were
 * across clears while the buffer's memory is reused once nothing holds it.
 */
#include "core/terminal/receive_buffer.h"

#include <gtest/gtest.h>
#include <vector>

using namespace travik::terminal;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes copyOf(const SharedBytes& lent) {
    return {lent.bytes.begin(), lent.bytes.end()};
}

} // namespace

TEST(RxBuffer, AReadThatDoesNotFitFillsTheBufferAndStopsItUntilTheClear) {
    RxBuffer rx;
    // 16,777,200 plus 15 fits exactly, so the limit is 16,777,215 bytes. A read that fits, even up
    // to the last byte, does not stop the buffer.
    const Bytes held(16'777'200, 0x41);
    ASSERT_EQ(rx.append(held), held.size());
    EXPECT_EQ(rx.append(Bytes(15, 0x42)), 15u) << "a read that fits is taken";
    EXPECT_FALSE(rx.stopped());

    rx.clear();
    ASSERT_EQ(rx.append(held), held.size());
    // Sixteen bytes meet fifteen free places, so bytes 1 to 15 are taken and 16 is dropped. The
    // buffer then stops and takes nothing until clear.
    EXPECT_EQ(rx.append(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}), 15u);
    EXPECT_TRUE(rx.stopped());
    EXPECT_EQ(rx.length(), RxBuffer::kMaxLength);
    const auto tail = rx.inspect(
        [](std::span<const std::uint8_t> bytes) { return Bytes(bytes.end() - 16, bytes.end()); });
    EXPECT_EQ(tail, (Bytes{0x41, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(rx.append(Bytes(1, 0x43)), 0u);

    rx.clear();
    EXPECT_FALSE(rx.stopped());
    EXPECT_EQ(rx.append(Bytes(3, 0x44)), 3u);
}

TEST(RxBuffer, DisplayTicksHandOverEachByteOnce) {
    RxBuffer rx;
    EXPECT_FALSE(rx.pending());
    ASSERT_TRUE(rx.append(Bytes{'A', 'B'}));
    ASSERT_TRUE(rx.append(Bytes{'C'}));
    EXPECT_TRUE(rx.pending());
    // The first chunk after a start or a clear is marked fromStart. Each later chunk holds only
    // what came since the one before, and shown() counts the bytes handed over so far.
    auto chunk = rx.takeDisplayChunk();
    EXPECT_TRUE(chunk.fromStart);
    EXPECT_EQ(copyOf(chunk.bytes), (Bytes{'A', 'B', 'C'}));
    EXPECT_FALSE(rx.pending());
    EXPECT_EQ(rx.shown(), 3u);

    ASSERT_TRUE(rx.append(Bytes{'D'}));
    chunk = rx.takeDisplayChunk();
    EXPECT_FALSE(chunk.fromStart);
    EXPECT_EQ(copyOf(chunk.bytes), (Bytes{'D'}));
    EXPECT_TRUE(rx.takeDisplayChunk().bytes.bytes.empty());

    rx.clear();
    EXPECT_EQ(rx.length(), 0u);
    EXPECT_EQ(rx.shown(), 0u);
    ASSERT_TRUE(rx.append(Bytes{'E'}));
    chunk = rx.takeDisplayChunk();
    EXPECT_TRUE(chunk.fromStart);
    EXPECT_EQ(copyOf(chunk.bytes), (Bytes{'E'}));
}

TEST(RxBuffer, LentBytesOutliveAClearAndTheBytesThatFollowIt) {
    // The views read the bytes where the buffer holds them; what they were lent before a clear
    // stays as it was until they let go, and the buffer's memory is reused once they have.
    RxBuffer rx;
    ASSERT_TRUE(rx.append(Bytes{'A', 'B'}));
    auto lent = rx.takeDisplayChunk().bytes;
    rx.clear();
    ASSERT_TRUE(rx.append(Bytes{'C', 'D'}));
    EXPECT_EQ(copyOf(lent), (Bytes{'A', 'B'}));
    const auto after = rx.takeDisplayChunk().bytes;
    EXPECT_EQ(copyOf(after), (Bytes{'C', 'D'}));
    EXPECT_NE(after.bytes.data(), lent.bytes.data()) << "a fresh block while the old is lent";

    // Letting go of 'AB' leaves no view on the first block. 'E' still gets a fresh block, because
    // after still holds the block of 'CD'.
    lent = {};
    const std::uint8_t* const block = after.bytes.data();
    rx.clear();
    ASSERT_TRUE(rx.append(Bytes{'E'}));
    auto fresh = rx.takeDisplayChunk().bytes;
    EXPECT_NE(fresh.bytes.data(), block) << "the block of 'CD' is still lent";

    const std::uint8_t* const unlent = fresh.bytes.data();
    fresh = {};
    rx.clear();
    ASSERT_TRUE(rx.append(Bytes{'F'}));
    EXPECT_EQ(rx.takeDisplayChunk().bytes.bytes.data(), unlent) << "nobody holds it: reused";
}

