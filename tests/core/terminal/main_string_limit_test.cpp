/*
 * Checks MainStringBytes. With hex set it counts the bytes the hex parse gives, so "123" reads as
 * 12 30 and blanks alone give 0. Otherwise it counts encoded bytes, two per Chinese character when
 * double-byte is set.
 */
#include "core/terminal/main_string_limit.h"

#include <gtest/gtest.h>

using travik::terminal::MainStringBytes;

TEST(MainStringLimit, BytesOfTextAndOfHexText) {
    struct Case {
        std::u16string_view text;
        bool hex;
        bool doubleByte;
        std::size_t bytes;
    };
    const Case cases[] = {
        {u"AB", false, false, 2},       {u"AB", false, true, 2},
        {u"波特率", false, true, 6},                              // two bytes each in GBK
        {u"Aé", false, false, 2},                                 // one in windows-1252
        {u"01 02\t03", true, false, 3}, {u"123", true, false, 2}, // "12 30"
        {u"   ", true, false, 0},       {u"", false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainStringBytes(c.text, c.hex, c.doubleByte), c.bytes);
}
