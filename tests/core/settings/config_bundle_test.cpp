// Configuration bundles: the four files in fixed blocks, and back.
#include "core/settings/bundle_load_status.h"
#include "core/settings/config_bundle.h"

#include <gtest/gtest.h>

namespace travik::settings {
namespace {

// Builds count CRLF-ended lines stem1, stem2 and so on, so each line of a block can be told apart
// by its number.
std::string numberedLines(const std::string& stem, int count) {
    std::string text;
    for (int n = 1; n <= count; ++n)
        text += stem + std::to_string(n) + "\r\n";
    return text;
}

// Only CRLF pairs are counted; a lone CR or LF adds nothing.
int lineCount(const std::string& text) {
    int count = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos;
         at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

// Where the text goes on after its first n lines.
std::size_t afterLines(const std::string& text, int n) {
    // Each step moves past the next CRLF, so n must not exceed the number of CRLF lines in text.
    std::size_t at = 0;
    for (int line = 0; line < n; ++line)
        at = text.find("\r\n", at) + 2;
    return at;
}

// A line in the settings layout: a value, blanks up to column 15, then a comment. It is used to
// fill whole bundles of uniform lines.
const std::string kSetting = "0              ;setting";

// Full-size parts: 326 settings lines, 300 ASC lines, 300 HEX lines and 32 notes lines, with UTF-8
// text in the notes.
BundleTexts completeFiles() {
    return {numberedLines("0              ;setting", 326), numberedLines("Edit", 300),
            numberedLines("0", 300), numberedLines("String Note \xe4\xb8\xad", 32)};
}

TEST(ConfigBundle, CompleteFilesComeBackByteForByte) {
    const BundleTexts files = completeFiles();
    const std::string bundle = BuildBundle(files);
    // Three fixed blocks of 326 + 300 + 300 = 926 lines, followed by the 32 notes lines.
    EXPECT_EQ(lineCount(bundle), 926 + 32);
    auto split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    for (int part = 0; part < kBundlePartCount; ++part)
        EXPECT_EQ((*split)[part], files[part]) << kBundleFileNames[part];
}

// A 299-line table is padded with one empty line and a 301-line table is cut to 300, so the HEX
// block and the notes still begin at their fixed lines.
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

    // With the ASC table missing, its block is written blank and comes back as 300 empty lines,
    // while the HEX block stays in place.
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

// A text made only of settings-shaped lines is split by count. Under 326 lines it is refused and
// reports its line count. At 326 lines only the settings block is whole, and 700 lines cut into
// the HEX block. At 926 lines HEX is complete, and a 927th line forms the notes.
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
        auto split = SplitBundle(numberedLines(kSetting, c.lines));
        ASSERT_EQ(!split, c.refused);
        if (c.refused) {
            EXPECT_EQ(split.error().lines, c.lines);
            continue;
        }
        for (int part = 0; part < kBundlePartCount; ++part)
            EXPECT_EQ((*split)[part].has_value(), c.present[part]) << kBundleFileNames[part];
    }
    auto split = SplitBundle(numberedLines(kSetting, 927));
    ASSERT_TRUE(split);
    EXPECT_EQ(*(*split)[BundleSettings], numberedLines(kSetting, 326));
    EXPECT_TRUE((*split)[BundleAscTable]->starts_with(kSetting + "327\r\n"));
    EXPECT_TRUE((*split)[BundleHexTable]->ends_with(kSetting + "926\r\n"));
    EXPECT_EQ(*(*split)[BundleNotes], kSetting + "927\r\n");
}

// Lines end in turn with CR, CRLF and LF. Each end counts as one break, and every part comes back
// with CRLF ends.
TEST(ConfigBundle, AnyLineEndSplitsAndComesBackAsCrLf) {
    std::string bundle;
    for (int n = 1; n <= 927; ++n)
        bundle += "0 ;v" + std::to_string(n) + (n % 3 == 0 ? "\n" : n % 3 == 1 ? "\r" : "\r\n");
    auto split = SplitBundle(bundle);
    ASSERT_TRUE(split);
    EXPECT_EQ(*(*split)[BundleNotes], "0 ;v927\r\n");
    EXPECT_TRUE((*split)[BundleSettings]->starts_with("0 ;v1\r\n0 ;v2\r\n0 ;v3\r\n"));
}

// A text of another kind, or a bundle whose blocks have moved, is refused as a whole; a bundle
// cut short gives only the blocks it holds whole.
TEST(ConfigBundle, ForeignShiftedAndCutBundles) {
    // notesStart is where the notes block begins; hexLast is the start of the last HEX line
    // "0300", found by searching backward from there.
    const std::string whole = BuildBundle(completeFiles());
    const std::size_t notesStart = whole.find("String Note");
    const std::size_t hexLast = whole.rfind("0300\r\n", notesStart);
    BundleTexts withoutSettings = completeFiles();
    withoutSettings[BundleSettings].reset();
    const struct {
        const char* name;
        std::string bundle;
        std::optional<BundleRefused::Reason> refused;
        std::array<bool, kBundlePartCount> given;
    } cases[] = {
        {"text file", numberedLines("a line of text ", 1000), BundleRefused::NotABundle, {}},
        {"long line in front",
         std::string(1 << 20, 'x') + "\r\n" + whole,
         BundleRefused::NotABundle,
         {}},
        {"settings block of another file",
         numberedLines("zzz", 326) + whole.substr(afterLines(whole, 326)),
         BundleRefused::NotABundle,
         {}},
        {"cut inside the notes", whole.substr(0, notesStart + 5), {}, {true, true, true, false}},
        {"cut in the last HEX line", whole.substr(0, hexLast + 2), {}, {true, true, false, false}},
        {"cut after a whole line", whole.substr(0, notesStart), {}, {true, true, true, false}},
        {"saved without settings", BuildBundle(withoutSettings), {}, {false, true, true, true}},
        {"cut in the settings", whole.substr(0, 3000), BundleRefused::TooShort, {}},
    };
    // A cut that leaves a block partial drops only that block. Two bytes into "0300" loses HEX,
    // and a cut inside or just before the notes loses the notes. A cut at byte 3000, inside the
    // settings, refuses the whole bundle as too short.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto split = SplitBundle(c.bundle);
        ASSERT_EQ(!split, c.refused.has_value());
        if (c.refused) {
            EXPECT_EQ(split.error().reason, *c.refused);
            continue;
        }
        for (int part = 0; part < kBundlePartCount; ++part)
            EXPECT_EQ((*split)[part].has_value(), c.given[part]) << kBundleFileNames[part];
    }
}

// 700 lines leave only settings and ASC whole. The status names the kept and the loaded files, in
// English for 1033 and Chinese for 2052, and is empty when every part loaded.
TEST(ConfigBundle, StatusNamesTheFilesKeptAndLoaded) {
    const std::string whole = BuildBundle(completeFiles());
    const auto split = SplitBundle(whole.substr(0, afterLines(whole, 700)));
    ASSERT_TRUE(split);
    EXPECT_EQ(BundlePartsStatus(*split, 1033),
              "Kept: HEX_DATA.TXT, String_Note.TXT; loaded: mConfig.ini, "
              "ASC_DATA.TXT");
    EXPECT_EQ(BundlePartsStatus(*split, 2052),
              "保留: HEX_DATA.TXT, String_Note.TXT; 已载入: mConfig.ini, "
              "ASC_DATA.TXT");
    const auto all = SplitBundle(whole);
    ASSERT_TRUE(all);
    EXPECT_EQ(BundlePartsStatus(*all, 2052), "");
}

} // namespace
} // namespace travik::settings
