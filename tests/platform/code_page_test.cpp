#include "platform/code_page.h"

#include <gtest/gtest.h>

using travik::decodeAnsi;
using travik::encodeAnsi;

TEST(CodePage, ChineseTextIsGbkUnderChineseAndQuestionMarksOtherwise) {
    const QString text = QString::fromUtf8("端口 COM3");
    EXPECT_EQ(encodeAnsi(text, 2052), QByteArray("\xB6\xCB\xBF\xDA COM3"));
    EXPECT_EQ(encodeAnsi(text, 1033), QByteArray("?? COM3"));
}

TEST(CodePage, Windows1252KeepsItsUpperHalf) {
    const QString text = QString::fromUtf8("é€");
    EXPECT_EQ(encodeAnsi(text, 1033), QByteArray("\xE9\x80"));
    EXPECT_EQ(decodeAnsi(QByteArray("\xE9\x80"), 1033), text);
}

TEST(CodePage, ByteOrderMarkChoosesTheDecoding) {
    const QString text = QString::fromUtf8("波特率");
    EXPECT_EQ(decodeAnsi(QByteArray("\xEF\xBB\xBF") + text.toUtf8(), 1033), text);
    QByteArray le("\xFF\xFE", 2);
    for (QChar c : text) {
        le.append(char(c.unicode() & 0xFF));
        le.append(char(c.unicode() >> 8));
    }
    EXPECT_EQ(decodeAnsi(le, 1033), text);
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    EXPECT_EQ(decodeAnsi(be, 2052), text);
    EXPECT_EQ(decodeAnsi(encodeAnsi(text, 2052), 2052), text);
}
