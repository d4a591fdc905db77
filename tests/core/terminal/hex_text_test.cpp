/*
 * Checks the hex text parser against a table and checks its error texts. NormalizeHexText drops
 * blanks and tabs, pads an odd count of characters with a trailing 0, and writes each pair
 * followed by a blank. HexTextToBytes reads those pairs as bytes or gives the error that names why
 * it could not.
 */
#include "core/terminal/hex_text.h"

#include <gtest/gtest.h>
#include <optional>

using namespace travik::terminal;

TEST(HexText, NormalizeAndParseTable) {
    struct Case {
        std::string_view text;
        std::string_view normalized;
        std::optional<std::vector<std::uint8_t>> bytes;
        std::optional<HexTextError> error;
    };
    // A text of fewer than two characters is too short even when it is a digit, so "1" fails while
    // " 1" gives 0x10. Only blanks and tabs are dropped, so CR and LF stay in the pairs and fail
    // as digits.
    const Case cases[] = {
        {"123", "12 30 ", std::vector<std::uint8_t>{0x12, 0x30}, {}},
        {"1 2 3", "12 30 ", std::vector<std::uint8_t>{0x12, 0x30}, {}},
        {" 1", "10 ", std::vector<std::uint8_t>{0x10}, {}},
        {"1", "", {}, HexTextError::TooShort},
        {"", "", {}, HexTextError::TooShort},
        {"  ", "", {}, HexTextError::TooShort},
        {"\t\t", "", {}, HexTextError::TooShort},
        {"0a\tFF", "0a FF ", std::vector<std::uint8_t>{0x0A, 0xFF}, {}},
        {"ab cd ef", "ab cd ef ", std::vector<std::uint8_t>{0xAB, 0xCD, 0xEF}, {}},
        {"0x12", "0x 12 ", {}, HexTextError::BadDigit},
        {"12 G4", "12 G4 ", {}, HexTextError::BadDigit},
        {"\xB6\xCB\xBF\xDA", "\xB6\xCB \xBF\xDA ", {}, HexTextError::BadDigit},
        {"01 02\r\n", "01 02 \r\n ", {}, HexTextError::BadDigit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(NormalizeHexText(c.text), c.normalized);
        const auto parsed = HexTextToBytes(c.text);
        ASSERT_EQ(parsed.has_value(), c.bytes.has_value());
        if (c.bytes)
            EXPECT_EQ(*parsed, *c.bytes);
        else
            EXPECT_EQ(parsed.error(), *c.error);
    }
}

TEST(HexText, ErrorTexts) {
    EXPECT_EQ(hexTextErrorText(HexTextError::BadDigit), "HEX字符串错误,a-f,A-F,0-9");
    EXPECT_EQ(hexTextErrorText(HexTextError::TooShort), "HEX字符串错误, 数量 > 1");
}
