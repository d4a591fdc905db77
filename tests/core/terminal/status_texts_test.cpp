/*
 * Checks the status line texts, each a fixed text with a count or a port name put in. Language
 * code 2052 selects the Chinese text and 1033 the English one. sendElapsedText takes no code and
 * gives the Chinese text, and texts::kPortNotOpen.in picks the text for a code.
 */
#include "core/terminal/status_texts.h"
#include "core/terminal/terminal_texts.h"

#include <gtest/gtest.h>

using namespace travik::terminal;

TEST(StatusTexts, CountersInBothLanguages) {
    EXPECT_EQ(sentBytesText(12, 2052), "已发送：12 字节！");
    EXPECT_EQ(sentBytesText(12, 1033), "12 bytes transmited!");
    EXPECT_EQ(receivedBytesText(0, 2052), "已接收：0 字节！");
    EXPECT_EQ(receivedBytesText(16777215, 1033), "16777215 bytes received!");
    EXPECT_EQ(sentStringsText(3, 2052), "已发送：3 个字符串！");
    EXPECT_EQ(sentStringsText(3, 1033), "3 string transmited!");
    EXPECT_EQ(frameLengthText(4, 2052), " 字符串长度: 4 字节！");
    EXPECT_EQ(frameLengthText(4, 1033), " The string is 4 bytes ！");
    EXPECT_EQ(cycleSendText(3, 2052), "循环发送：3 次！");
    EXPECT_EQ(cycleSendText(3, 1033), "Cycle Send：3 Count！");
    EXPECT_EQ(sendElapsedText(30), "发送时间：30 毫秒！");
    EXPECT_EQ(portSwitchedText("COM5", 2052), "端口切换为: COM5");
    EXPECT_EQ(portSwitchedText("COM5", 1033), "Select the COM5");
    EXPECT_EQ(texts::kPortNotOpen.in(1033), "Please Open Port！");
}
