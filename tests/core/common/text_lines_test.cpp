/*
 * Checks SplitLines, which cuts a text at CR LF, a lone CR or a lone LF.
 */
#include "core/common/text_lines.h"

#include <gtest/gtest.h>

namespace travik {
namespace {

TEST(SplitLines, EndsAtCrLfCrOrLfWithoutATrailingEmptyLine) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (std::vector<std::string_view>{"a", "b", "c", "d"}));
    // Only the empty piece after the last line end is dropped, so the blank second line stays.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
    EXPECT_EQ(SplitLines("\n\r"), (std::vector<std::string_view>{"", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

} // namespace
} // namespace travik
