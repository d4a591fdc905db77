// Where data lands and what the range is, the same for both readers.
#include "core/firmware/intel_hex_reader.h"
#include "core/firmware/srecord_reader.h"
#include "record_text.h"
#include "srec_tools.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::IntelRecord;
using travik::test::Lines;
using travik::test::SRecord;

// Copies the image's bytes into a vector so EXPECT_EQ can compare and print them.
std::vector<std::uint8_t> BytesOf(const Image& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// However many records lie beyond, the load says so once, with their bytes and range.
TEST(AddressRule, RecordsBeyond16MiBAreSkippedWithOneSummary) {
    const ImageResult srec = ParseSRecordLines(Lines({
        SRecord(3, 0x08000000, {1, 2, 3}),
        SRecord(3, 0x20000, {4, 5}),
        SRecord(3, 0x01000001, {6}),
        SRecord(7, 0, {}),
    }));
    ASSERT_TRUE(srec) << srec.error().reason.en;
    EXPECT_EQ(srec->image.ImageStartAddress(), 0x20000u);
    EXPECT_EQ(BytesOf(srec->image), (std::vector<std::uint8_t>{4, 5}));
    ASSERT_EQ(srec->warnings.size(), 1u);
    EXPECT_EQ(srec->warnings[0].kind, LoadWarningKind::SkippedBeyondImage);
    EXPECT_EQ(srec->warnings[0].line, 1u);
    EXPECT_EQ(srec->warnings[0].reason.en, "4 bytes at 0x1000001 to 0x8000002 beyond the 16 MiB "
                                           "image skipped (2 records from line 1 on)");

    const ImageResult intel = ParseIntelHexLines(Lines({
        IntelRecord(4, 0, {0x00, 0x02}),
        IntelRecord(0, 0, {4, 5}),
        IntelRecord(4, 0, {0x08, 0x00}),
        IntelRecord(0, 0, {1, 2, 3}),
        IntelRecord(1, 0, {}),
    }));
    ASSERT_TRUE(intel) << intel.error().reason.en;
    EXPECT_EQ(BytesOf(intel->image), (std::vector<std::uint8_t>{4, 5}));
    ASSERT_EQ(intel->warnings.size(), 1u);
    EXPECT_EQ(intel->warnings[0].line, 4u);
    EXPECT_EQ(intel->warnings[0].reason.en, "3 bytes at 0x8000000 to 0x8000002 beyond the 16 MiB "
                                            "image skipped (1 record from line 4 on)");
}

// Two bytes at 0xFFFFFE end on 0xFFFFFF, the last address inside the image; the end address is one
// past it, 0x1000000.
TEST(AddressRule, TheLastAddressOfTheImageIsPlaced) {
    const ImageResult result =
        ParseSRecordLines(Lines({SRecord(2, 0xFFFFFE, {7, 8}), SRecord(8, 0, {})}));
    ASSERT_TRUE(result) << result.error().reason.en;
    EXPECT_EQ(result->image.ImageStartAddress(), 0xFFFFFEu);
    EXPECT_EQ(result->image.ImageEndAddress(), 0x1000000u);
}

// Overlapping bytes must agree: the record at 0x12 repeats 3 and 4, and the one at 0x0E puts 1 at
// 0x10 where 1 already stands. The image then runs from 0x0E with every byte once.
TEST(AddressRule, OverlapWithEqualValuesIsAccepted) {
    const ImageResult result = ParseSRecordLines(Lines({
        SRecord(1, 0x10, {1, 2, 3, 4}),
        SRecord(1, 0x12, {3, 4, 5}),
        SRecord(1, 0x0E, {9, 9, 1}),
        SRecord(9, 0, {}),
    }));
    ASSERT_TRUE(result) << result.error().reason.en;
    EXPECT_EQ(result->image.ImageStartAddress(), 0x0Eu);
    EXPECT_EQ(BytesOf(result->image), (std::vector<std::uint8_t>{9, 9, 1, 2, 3, 4, 5}));
}

// The range is where data was placed: start address records and the place of the termination
// record change nothing, and records without data bytes do not count.
TEST(AddressRule, RangeIsTheLowestAndHighestDataAddress) {
    // Two 16-byte records cover 0x20000 to 0x2001F, so the end is 0x20020. The files vary the data
    // order, use S8, S7 and S9 closes with unrelated addresses, add an S5 after the close, and put
    // empty S1 and S2 records at 0 and 0x30000; none of these moves the range.
    const std::string low = SRecord(2, 0x20000, std::vector<std::uint8_t>(16, 0x11));
    const std::string high = SRecord(2, 0x20010, std::vector<std::uint8_t>(16, 0x22));
    const std::vector<std::string> files[] = {
        {low, high, SRecord(8, 0x20000, {})},
        {high, low, SRecord(7, 0, {})},
        {high, low, SRecord(9, 0, {}), SRecord(5, 2, {})},
        {SRecord(1, 0x0000, {}), high, low, SRecord(2, 0x30000, {}), SRecord(9, 0x1234, {})},
    };
    for (const auto& lines : files) {
        const ImageResult result = ParseSRecordLines(Lines(lines));
        ASSERT_TRUE(result) << result.error().reason.en;
        EXPECT_EQ(result->image.ImageStartAddress(), 0x20000u);
        EXPECT_EQ(result->image.ImageEndAddress(), 0x20020u);
    }
    // Type 4 sets base 0x20000; the type 5 and type 3 start address records between and after the
    // data change nothing.
    const ImageResult intel = ParseIntelHexLines(Lines({
        IntelRecord(4, 0, {0x00, 0x02}),
        IntelRecord(0, 0x10, std::vector<std::uint8_t>(16, 0x22)),
        IntelRecord(5, 0, {0x00, 0x01, 0x00, 0x00}),
        IntelRecord(0, 0x00, std::vector<std::uint8_t>(16, 0x11)),
        IntelRecord(3, 0, {0x10, 0x00, 0x00, 0x00}),
        IntelRecord(1, 0, {}),
    }));
    ASSERT_TRUE(intel) << intel.error().reason.en;
    EXPECT_EQ(intel->image.ImageStartAddress(), 0x20000u);
    EXPECT_EQ(intel->image.ImageEndAddress(), 0x20020u);
}

// Segment addressing wraps at the segment's end, linear addressing runs on; srec_cat agrees.
TEST(AddressRule, SegmentOffsetsWrapAndLinearOffsetsRunOn) {
    struct Case {
        std::vector<std::string> lines;
        std::uint32_t start;
    };
    // Case one: segment 0x1000 gives base 0x10000, and four bytes at offset 0xFFFE wrap after two,
    // so the lowest address is 0x10000. Case two: the same offset under linear base 0x10000 runs
    // on from 0x1FFFE. Case three: segments 0xF000 and 0xF800 place bytes at 0xF0000 and 0xF8000,
    // and linear base 0xF0000 plus 0x1000 places the third at 0xF1000.
    const Case cases[] = {
        {{IntelRecord(2, 0, {0x10, 0x00}), IntelRecord(0, 0xFFFE, {0xAA, 0xBB, 0xCC, 0xDD}),
          IntelRecord(1, 0, {})},
         0x10000},
        {{IntelRecord(4, 0, {0x00, 0x01}), IntelRecord(0, 0xFFFE, {0xAA, 0xBB, 0xCC, 0xDD}),
          IntelRecord(1, 0, {})},
         0x1FFFE},
        {{IntelRecord(2, 0, {0xF0, 0x00}), IntelRecord(0, 0, {1}), IntelRecord(2, 0, {0xF8, 0x00}),
          IntelRecord(0, 0, {2}), IntelRecord(4, 0, {0x00, 0x0F}), IntelRecord(0, 0x1000, {3}),
          IntelRecord(1, 0, {})},
         0xF0000},
    };
    // Each case is also written to a fresh directory so srec_cat reads the same text and its image
    // can be compared byte for byte.
    for (const Case& c : cases) {
        travik::test::TempDir dir;
        dir.write("in.hex", Lines(c.lines));
        const ImageResult result = ParseIntelHexLines(Lines(c.lines));
        ASSERT_TRUE(result) << result.error().reason.en;
        EXPECT_EQ(result->image.ImageStartAddress(), c.start);
        EXPECT_EQ(BytesOf(result->image), travik::test::SrecCatImage(dir, "in.hex -Intel"));
    }
}

// The first character is skipped when lowering the S-record so its 'S' stays a record marker; the
// Intel line starts with ':' and can be lowered whole, end-of-file record included.
TEST(Checksums, AreComparedByValueInEitherCase) {
    // Both checksums hold a letter digit: A3 and A7.
    std::string srec = SRecord(1, 0xABCD, {0xE0});
    std::string intel = IntelRecord(0, 0xABCD, {0xE0});
    const auto lower = [](char c) { return static_cast<char>(std::tolower(c)); };
    std::transform(srec.begin() + 1, srec.end(), srec.begin() + 1, lower);
    std::transform(intel.begin(), intel.end(), intel.begin(), lower);
    const ImageResult fromSrec = ParseSRecordLines(srec);
    const ImageResult fromIntel = ParseIntelHexLines(Lines({intel, ":00000001ff"}));
    ASSERT_TRUE(fromSrec) << fromSrec.error().reason.en;
    ASSERT_TRUE(fromIntel) << fromIntel.error().reason.en;
    EXPECT_EQ(BytesOf(fromSrec->image), (std::vector<std::uint8_t>{0xE0}));
    EXPECT_EQ(BytesOf(fromIntel->image), (std::vector<std::uint8_t>{0xE0}));
}

} // namespace
