/*
 * Checks that PadToWidth pads a value with spaces, or cuts it, to exactly the given number of
 * columns under a width measure. test::gbkWidth counts a Chinese character as two columns and
 * SingleByteWidth counts it as one. A character that would cross the limit is dropped and a space
 * fills its place, as in 'a' plus two characters plus one space for 6. Malformed UTF-8 bytes are
 * kept as they are.
 */
#include "config_text.h"
#include "core/settings/pad_to_width.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

TEST(PadToWidth, PadsOrCutsToExactlyTheWidth) {
    EXPECT_EQ(PadToWidth("COM5", 15, SingleByteWidth), "COM5           ");
    EXPECT_EQ(PadToWidth("", 3, SingleByteWidth), "   ");
    EXPECT_EQ(PadToWidth("1234567890123456", 15, SingleByteWidth), "123456789012345");
    EXPECT_EQ(PadToWidth("abc", 0, SingleByteWidth), "");
}

// Under GBK a Chinese character fills two columns; under windows-1252 it becomes one '?'.
TEST(PadToWidth, CountsTheBytesOfTheCodePage) {
    EXPECT_EQ(PadToWidth("波特率", 15, test::gbkWidth), "波特率         ");
    EXPECT_EQ(PadToWidth("波特率", 15, SingleByteWidth), "波特率            ");
    EXPECT_EQ(PadToWidth("a波特率", 6, test::gbkWidth), "a波特 ");
    EXPECT_EQ(PadToWidth("ab波特率", 6, test::gbkWidth), "ab波特");
}

TEST(PadToWidth, MalformedUtf8KeepsEveryByte) {
    EXPECT_EQ(PadToWidth("\xFF\xE6\xB3", 5, SingleByteWidth), "\xFF\xE6\xB3  ");
}

} // namespace
} // namespace travik::settings
