/*
 * Checks the baud rate lists each chip number gets and how a port finds its list through a table
 * of chips. Also checks the mapping between a rate's text and its ordinal, and the panel texts a
 * set of line errors gives.
 */
#include "core/terminal/line_errors.h"
#include "core/terminal/line_settings.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace travik::terminal;

TEST(BaudList, EachChipGetsTheRatesUpToItsLast) {
    struct Case {
        int chip;
        std::size_t items;
        std::string_view last;
    };
    // Every list starts with "Custom". A chip number without a list of its own, such as 0 or 255,
    // gets the standard 15 items ending at 115200.
    const Case cases[] = {{1, 24, "2000000"}, {2, 24, "2000000"}, {3, 26, "3000000"},
                          {4, 15, "115200"},  {5, 15, "115200"},  {6, 22, "1000000"},
                          {7, 32, "9000000"}, {0, 15, "115200"},  {255, 15, "115200"}};
    for (const Case& c : cases) {
        const auto list = baudListForChip(c.chip);
        EXPECT_EQ(list.size(), c.items) << c.chip;
        EXPECT_EQ(list.front(), "Custom") << c.chip;
        EXPECT_EQ(list.back(), c.last) << c.chip;
    }
}

TEST(BaudList, PortNumbersOutsideTheTableGetTheStandardList) {
    std::array<std::uint8_t, 256> chips{};
    chips.fill(7);
    // Ports are numbered from 1, so port 256 is the last entry of a 256-entry table. Port 0,
    // negative ports and ports past the table's end get the standard list, as port 3 does with the
    // two-entry table.
    EXPECT_EQ(baudListForPort(1, chips).size(), 32u);
    EXPECT_EQ(baudListForPort(256, chips).size(), 32u);
    for (int port : {0, -1, 257, 100000})
        EXPECT_EQ(baudListForPort(port, chips).size(), 15u) << port;
    const std::vector<int> shortTable = {4, 3};
    EXPECT_EQ(baudListForPort(2, shortTable).size(), 26u);
    EXPECT_EQ(baudListForPort(3, shortTable).size(), 15u);
}

TEST(BaudList, TextToRateIgnoresCaseAndFallsBackTo9600) {
    // Matching ignores case. 115200 is ordinal 14, its position in the standard list. Text naming
    // no rate gives 7, the ordinal of 9600. Ordinal 0 is Custom and has no rate, and nothing past
    // 34 has one either.
    EXPECT_EQ(baudOrdinalOfText("custom"), 0);
    EXPECT_EQ(baudOrdinalOfText("115200"), 14);
    EXPECT_EQ(baudOrdinalOfText("15000000"), 34);
    EXPECT_EQ(baudOrdinalOfText("115201"), 7);
    EXPECT_EQ(baudOrdinalOfText(""), 7);
    EXPECT_EQ(baudOfOrdinal(7), 9600u);
    EXPECT_EQ(baudOfOrdinal(34), 15000000u);
    EXPECT_EQ(baudOfOrdinal(0), std::nullopt);
    EXPECT_EQ(baudOfOrdinal(35), std::nullopt);
}

TEST(LineErrors, TheSetIsJudgedAsAWhole) {
    struct Case {
        TComErrors errors;
        std::optional<std::string_view> panel0;
        std::string_view panel6;
    };
    // The first panel gets "Receive Break" only for Break alone or Break with Frame. The sixth
    // panel names Frame and Break only when no other flag is set. Any other flag, or an empty set,
    // leaves plain ComError.
    const Case cases[] = {
        {ceFrame | ceBreak, "Receive Break", "ComError:Frame,Break"},
        {ceBreak, "Receive Break", "ComError:Break"},
        {ceFrame, std::nullopt, "ComError:Frame"},
        {ceFrame | ceRxParity, std::nullopt, "ComError"},
        {ceFrame | ceBreak | ceOverrun, std::nullopt, "ComError"},
        {ceOverrun, std::nullopt, "ComError"},
        {0, std::nullopt, "ComError"},
    };
    for (const Case& c : cases) {
        const LineErrorTexts texts = lineErrorTexts(c.errors);
        EXPECT_EQ(texts.panel0, c.panel0) << c.errors;
        EXPECT_EQ(texts.panel6, c.panel6) << c.errors;
    }
}
