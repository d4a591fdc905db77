// Numbers as a spreadsheet shows them: the general format and number format codes.
#include "core/settings/number_format.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// The general format keeps 15 significant digits and drops trailing zeros, so 0.1 + 0.2 shows as
// 0.3 and 123456789012345678 rounds to 1.23456789012346E17. Very large and very small values use E
// notation with no plus sign and no padded exponent, while 1e14 still fits in 15 digits and shows
// in full.
TEST(NumberFormat, GeneralTextHasFifteenDigitsAndNoTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {460800, "460800"},
        {1e20, "1E20"},
        {1.5e-7, "1.5E-7"},
        {0.0001, "0.0001"},
        {1e14, "100000000000000"},
        {123456789012345678.0, "1.23456789012346E17"},
        {2.0 / 3, "0.666666666666667"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.value;
}

// Covers several features: sections split by ';' for negatives and zero, and quoted literals. '%'
// multiplies by 100. ',' groups thousands, and a trailing ',' divides by 1000, so 1234567 shows as
// 1,235. '_)' leaves one space, '[Red]' adds no text, and '@' shows the number as general text.
// The fraction code gives 0.75, not a fraction.
TEST(NumberFormat, CodesShowDigitsDecimalsPercentExponentAndText) {
    const struct {
        double value;
        const char* code;
        const char* text;
    } cases[] = {
        {1234.5, "", "1234.5"},
        {1234.5, "General", "1234.5"},
        {1234.5, "0", "1235"},
        {1234.5, "0.00", "1234.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {-1234567, "#,##0", "-1,234,567"},
        {0.125, "0%", "13%"},
        {0.125, "0.00%", "12.50%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012, "0.00E+00", "1.20E-04"},
        {12345, "##0.0E+0", "12.3E+3"},
        {5, "000", "005"},
        {0.5, "#.##", ".5"},
        {2, "0.0#", "2.0"},
        {1234567, "#,##0,", "1,235"},
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;\"zero\"", "zero"},
        {3.5, "\"Rate: \"0.0\" kHz\"", "Rate: 3.5 kHz"},
        {9.99, "[$\xe2\x82\xac-407]#,##0.00",
         "\xe2\x82\xac"
         "9.99"},
        {12, "[Red]0_);(0)", "12 "},
        {7, "@", "7"},
        {0.75, "# ?/?", "0.75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.code), c.text) << c.value << " " << c.code;
}

// Day 1 is 1900-01-01, a Sunday, and day 60 is 29 February 1900, so day 61 is 1 March. The
// fraction is the time of day, so .75 is 6 PM. '[h]' lets hours pass 24, so 1.25 days shows as 30
// hours. A negative value shows as a plain number.
TEST(NumberFormat, DatesAndTimesCountDaysFromNineteenHundred) {
    const struct {
        double value;
        const char* code;
        const char* text;
    } cases[] = {
        {45352, "yyyy-mm-dd", "2024-03-01"},
        {45352, "m/d/yyyy", "3/1/2024"},
        {45352, "d-mmm-yy", "1-Mar-24"},
        {45352, "dddd, mmmm d", "Friday, March 1"},
        {60, "yyyy-mm-dd", "1900-02-29"},
        {61, "yyyy-mm-dd", "1900-03-01"},
        {1, "yyyy-mm-dd ddd", "1900-01-01 Sun"},
        {45352.75, "h:mm AM/PM", "6:00 PM"},
        {0.5 + 1.0 / 86400 * 5, "hh:mm:ss", "12:00:05"},
        {1.25, "[h]:mm:ss", "30:00:00"},
        {45352.0 + 90.5 / 86400, "mm:ss.0", "01:30.5"},
        {-1, "yyyy-mm-dd", "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value, c.code), c.text) << c.value << " " << c.code;
}

// An id without a built-in code, such as 164, gives an empty code, the same as id 0; FormatNumber
// treats an empty code as general.
TEST(NumberFormat, BuiltInIdsHaveTheirCodes) {
    EXPECT_EQ(BuiltinNumberFormat(0), "");
    EXPECT_EQ(BuiltinNumberFormat(4), "#,##0.00");
    EXPECT_EQ(BuiltinNumberFormat(14), "m/d/yyyy");
    EXPECT_EQ(BuiltinNumberFormat(49), "@");
    EXPECT_EQ(BuiltinNumberFormat(164), "");
}

} // namespace
} // namespace travik::settings
