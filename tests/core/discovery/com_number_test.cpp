/*
 * Checks ComNumberOf, which reads the digits after the first uppercase COM followed by a digit. It
 * gives 0 when there is none or the number lies outside 1 to 256. SortComPortNames orders port
 * names by that number.
 */
#include "core/discovery/com_number.h"

#include <gtest/gtest.h>

namespace travik::discovery {
namespace {

TEST(ComNumberOf, ReadsTheFirstComFollowedByADigit) {
    // Only the first COM with a digit is read: in "Port (COM300) or COM4", 300 is out of range, so
    // the answer is 0 and COM4 is never tried.
    const struct {
        const char* text;
        int number;
    } cases[] = {
        {"", 0},
        {"COM", 0},
        {"com5", 0},
        {"ACOM12X", 12},
        {"COM1COM2", 1},
        {"COM X COM7", 7},
        {"STMicroelectronics STLink Virtual COM Port (COM256)", 256},
        {"USB-SERIAL CH340 (COM5)", 5},
        {"COM0", 0},
        {"COM007", 7},
        {"COM257", 0},
        {"COM99999999999999999999999", 0},
        {"Port (COM300) or COM4", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComNumberOf(c.text), c.number) << c.text;
}

TEST(SortComPortNames, OrdersByNumberAndBlanksLinesWithoutASlot) {
    std::vector<std::string> names{"COM3", "COM1", "X", "COM3"};
    SortComPortNames(names);
    // Each number keeps one name and the list keeps its length: the second COM3 and X become empty
    // strings at the end.
    EXPECT_EQ(names, (std::vector<std::string>{"COM1", "COM3", "", ""}));

    names = {"COM10", "COM9", "COM2"};
    SortComPortNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"COM2", "COM9", "COM10"}));

    // Only the COM after a first one without a digit counts, and 300 has no slot.
    names = {"COM X COM Y COM7", "COM300", "A COM X COM4"};
    SortComPortNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"A COM X COM4", "", ""}));
}

} // namespace
} // namespace travik::discovery
