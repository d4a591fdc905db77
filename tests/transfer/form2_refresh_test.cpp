// What one refresh of the progress window shows for a send and for a receive.
#include "transfer/form2_refresh.h"

#include <gtest/gtest.h>

namespace {

using travik::transfer::refreshForm2;
using travik::transfer::TransferProgress;

// Sets only the send fields; everything else keeps TransferProgress's defaults.
TransferProgress sending(std::uint32_t sent, std::uint32_t total) {
    TransferProgress p;
    p.FileSending = true;
    p.FileSendTotal = total;
    p.YModemSentBytes = sent;
    return p;
}

// A receive in progress state 2, named "abc", with two blocks counted.
TransferProgress receiving(std::uint64_t length, std::uint64_t size) {
    TransferProgress p;
    p.ReceiveProgress = 2;
    p.ReceivedFileName = "abc";
    p.ReceivedBlockCount = 2;
    p.ReceivedFileLength = length;
    p.ReceivedFileSize = size;
    return p;
}

TEST(Form2Refresh, SendCountsBytesInKiBFrom1024UpAndShowsRetriesUntilTheLastBlock) {
    struct Case {
        std::uint32_t sent, total;
        int bar;
        const char* edit9;
    };
    // Under 1024 bytes the text is in Byte; from 1024 on, both sides are whole KiB, so 5000 shows
    // as 4 K. Bar: 1024 × 100 / 5000 = 20.48, shown as 20.
    const Case cases[] = {
        {0, 1000, 0, "0 Byte / 1000 Byte"},
        {1000, 1000, 100, "1000 Byte / 1000 Byte"},
        {1024, 5000, 20, "1 K / 4 K"},
        {5000, 5000, 100, "4 K / 4 K"},
    };
    for (const auto& c : cases) {
        auto p = sending(c.sent, c.total);
        p.YModemBlockCount = 3;
        p.YModemRetries = 2;
        p.YModemTotalRetries = 7;
        const auto r = refreshForm2(p);
        EXPECT_EQ(r.progressBar, c.bar) << c.edit9;
        EXPECT_EQ(r.edit9, c.edit9);
        EXPECT_EQ(r.edit2, "3");
        const bool allSent = c.sent == c.total;
        // The retry fields edit5 and edit6 are set only while some bytes remain to be sent.
        EXPECT_EQ(r.edit5.has_value(), !allSent) << c.edit9;
        EXPECT_EQ(r.edit6, allSent ? std::nullopt : std::optional<std::string>("7"));
        EXPECT_FALSE(r.sendCompleted);
        EXPECT_FALSE(r.edit8);
    }
}

// Before its first refresh, a send's size field is written as the designed window wrote it.
TEST(Form2Refresh, ASendStartsWithNothingOfItsSizeSent) {
    EXPECT_EQ(travik::transfer::sizeAtSendStart(3), "0 / 3Byte");
    EXPECT_EQ(travik::transfer::sizeAtSendStart(1023), "0 / 1023Byte");
    EXPECT_EQ(travik::transfer::sizeAtSendStart(1024), "0K / 1K");
    // 5000 / 1024 = 4.88, written as 4K.
    EXPECT_EQ(travik::transfer::sizeAtSendStart(5000), "0K / 4K");
}

TEST(Form2Refresh, ASendCompletesOnlyWhenAllIsSentAndTheTransferIsDone) {
    auto p = sending(1000, 1000);
    p.TransferDone = true;
    // Completion needs both all bytes sent and TransferDone.
    EXPECT_TRUE(refreshForm2(p).sendCompleted);
    p.YModemSentBytes = 999;
    EXPECT_FALSE(refreshForm2(p).sendCompleted);

    // Error code 21 sets edit8 to its own message text.
    p.YModemLastError = 21;
    EXPECT_EQ(refreshForm2(p).edit8, "收到数据包重传请求");

    p.FileSending = false;
    // When not sending, neither the bar nor the block count is set.
    const auto idle = refreshForm2(p);
    EXPECT_FALSE(idle.progressBar);
    EXPECT_FALSE(idle.edit2);
    EXPECT_FALSE(idle.sendCompleted);
}

TEST(Form2Refresh, ReceiveShowsNameSizeAndBlocksAndCountsPercentBeyond32Bits) {
    auto r = refreshForm2(receiving(1024, 2048));
    EXPECT_EQ(r.edit1, "接收文件名 : abc");
    EXPECT_EQ(r.edit10, "正在接收文件中....");
    // With ReceivedBlockCount 2, edit2 shows 1. The bar: 1024 × 100 / 2048 = 50.
    EXPECT_EQ(r.edit2, "1");
    EXPECT_EQ(r.edit4, "2048 Byte");
    EXPECT_EQ(r.edit9, "1 K / 2 K");
    EXPECT_EQ(r.progressBar, 50);

    // Below 1024 bytes, the receive text ends with a trailing space.
    EXPECT_EQ(refreshForm2(receiving(500, 500)).edit9, "500 Byte / 500 Byte ");

    // 128 MiB: length × 100 passes 32 bits long before the end.
    r = refreshForm2(receiving(100'000'000, 134'217'728));
    EXPECT_EQ(r.progressBar, 74);
    EXPECT_EQ(r.edit9, "97656 K / 131072 K");

    auto unknownSize = receiving(300, 0);
    unknownSize.ReceiveProgress = 3;
    r = refreshForm2(unknownSize);
    EXPECT_FALSE(r.progressBar) << "a size of 0 leaves the bar where it is";
    EXPECT_EQ(r.edit4, "0 Byte");
    EXPECT_EQ(r.edit10, "数据包完成接收!");

    auto header = receiving(0, 10);
    header.ReceiveProgress = 1;
    header.ReceivedFileName.clear();
    r = refreshForm2(header);
    // In state 1 with no name, neither the name nor the status line is set.
    EXPECT_FALSE(r.edit1);
    EXPECT_FALSE(r.edit10);
}

} // namespace
