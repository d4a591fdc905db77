// Configuration bundles: the four files in fixed blocks, and back.
#include "core/settings/config_bundle.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

std::string numberedLines(const std::string& stem, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += stem + std::to_string(n) + "\r\n";
    return text;
}

int lineCount(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

BundleTexts completeFiles() {
    return {numberedLines("0              ;setting", 326), numberedLines("Edit", 300),
            numberedLines("0", 300), numberedLines("String Note \xe4\xb8\xad", 32)};
}

TEST(ConfigBundle, CompleteFilesComeBackByteForByte) {
    const BundleTexts files = completeFiles();
    const std::string bundle = BuildBundle(files);
    EXPECT_EQ(lineCount(bundle), 926 + 32);
    auto split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    for (int part = 0; part < kBundlePartCount; ++part)
        EXPECT_EQ((*split)[part], files[part]) << kBundleFileNames[part];
}

TEST(ConfigBundle, ShortLongOrMissingTablesKeepTheBlocksInPlace) {
    BundleTexts files = completeFiles();
    files[BundleAscTable] = numberedLines("Edit", 299);
    files[BundleHexTable] = numberedLines("0", 301);
    std::string bundle = BuildBundle(files);
    EXPECT_EQ(lineCount(bundle), 926 + 32);
    auto split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    EXPECT_EQ((*split)[BundleAscTable], numberedLines("Edit", 299) + "\r\n");
    EXPECT_EQ((*split)[BundleHexTable], numberedLines("0", 300));
    EXPECT_EQ((*split)[BundleNotes], files[BundleNotes]);

    files[BundleAscTable].reset();
    bundle = BuildBundle(files);
    split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    std::string emptyTable;
    for (int i = 0; i < 300; ++i)
        emptyTable += "\r\n";
    EXPECT_EQ((*split)[BundleAscTable], emptyTable);
    EXPECT_EQ((*split)[BundleHexTable], numberedLines("0", 300));
}

TEST(ConfigBundle, OnlyBlocksTheBundleHoldsWholeAreGivenBack) {
    const struct {
        int lines;
        bool refused;
        std::array<bool, kBundlePartCount> present;
    } cases[] = {
        {0, true, {}},
        {325, true, {}},
        {326, false, {true, false, false, false}},
        {700, false, {true, true, false, false}},
        {926, false, {true, true, true, false}},
        {927, false, {true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        auto split = SplitBundle(numberedLines("line", c.lines));
        ASSERT_EQ(!split, c.refused);
        if (c.refused) {
            EXPECT_EQ(split.error().lines, c.lines);
            continue;
        }
        for (int part = 0; part < kBundlePartCount; ++part)
            EXPECT_EQ((*split)[part].has_value(), c.present[part]) << kBundleFileNames[part];
    }
    auto split = SplitBundle(numberedLines("line", 927));
    ASSERT_TRUE(split);
    EXPECT_EQ(*(*split)[BundleSettings], numberedLines("line", 326));
    EXPECT_TRUE((*split)[BundleAscTable]->starts_with("line327\r\n"));
    EXPECT_TRUE((*split)[BundleHexTable]->ends_with("line926\r\n"));
    EXPECT_EQ(*(*split)[BundleNotes], "line927\r\n");
}

TEST(ConfigBundle, AnyLineEndSplitsAndComesBackAsCrLf) {
    std::string bundle;
    for (int n = 1; n <= 927; ++n)
        bundle += "v" + std::to_string(n) + (n % 3 == 0 ? "\n" : n % 3 == 1 ? "\r" : "\r\n");
    bundle.pop_back();
    auto split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    EXPECT_EQ(*(*split)[BundleNotes], "v927\r\n");
    EXPECT_TRUE((*split)[BundleSettings]->starts_with("v1\r\nv2\r\nv3\r\nv4\r\n"));
}

} // namespace
} // namespace travik::settings
