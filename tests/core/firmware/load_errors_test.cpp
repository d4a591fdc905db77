// Every fault of an image file fails the whole load with its line, and the image in use stays.
#include "core/firmware/image_loader.h"
#include "core/firmware/image_texts.h"
#include "record_text.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::IntelRecord;
using travik::test::Lines;
using travik::test::SRecord;
using travik::test::TempDir;

// Each byte equals its own offset, so a value shows where it belongs: the byte at 0x1000 + n is n.
const std::vector<std::uint8_t> kSixteen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
const std::string kHeader = SRecord(0, 0, {'f', 'w'});
const std::string kData = SRecord(1, 0x1000, kSixteen);
const std::string kEnd = SRecord(9, 0, {});
// An extended linear address record with upper address 0x0002, which places the Intel data records
// after it at 0x20000 and up.
const std::string kLinear = IntelRecord(4, 0, {0x00, 0x02});
const std::string kIntelData = IntelRecord(0, 0x0000, kSixteen);
const std::string kEndOfFile = IntelRecord(1, 0, {});

// A record with its character at index replaced.
std::string With(std::string record, std::size_t index, char c) {
    // The index counts from the start character, so index 0 is the 'S' or ':'.
    record[index] = c;
    return record;
}

struct ErrorCase {
    const char* name;
    // Its extension picks the reader, which is why IntelRecordInSRecordFile refuses an Intel line
    // inside a .s19 file.
    const char* fileName;
    std::string text;
    LoadErrorKind kind;
    std::size_t line;
};

// Most cases spoil one record of a file that is otherwise good. IntelLineLongerThanCount inserts a
// zero byte before the checksum; the sum stays right, so only the count byte can refuse it.
// SRecordConflictingOverlap agrees with kData from 0x1008 to 0x100A but writes 0x55 where 0x100B
// holds 11. IntelConflictingOverlapOutOfOrder first puts 1 at 0x20010, then 15 and 2 at 0x2000F.
// Both crossing cases start at 0xFFFFF8, so their sixteen bytes end at 0x1000008, past 16 MiB.
const ErrorCase kCases[] = {
    {"SRecordChecksum", "fw.srec", Lines({kHeader, With(kData, kData.size() - 1, '0'), kEnd}),
     LoadErrorKind::BadChecksum, 2},
    {"IntelChecksum", "fw.hex",
     Lines({kLinear, With(kIntelData, kIntelData.size() - 1, '0'), kEndOfFile}),
     LoadErrorKind::BadChecksum, 2},
    {"SRecordOddLength", "fw.srec", Lines({kHeader, kData.substr(0, kData.size() - 1), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"IntelOddLength", "fw.hex", Lines({kLinear, kIntelData + "0", kEndOfFile}),
     LoadErrorKind::BadRecord, 2},
    {"SRecordLineShorterThanCount", "fw.srec",
     Lines({kHeader, kData.substr(0, kData.size() - 4) + kData.substr(kData.size() - 2), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"IntelLineLongerThanCount", "fw.hex",
     Lines({kLinear, kIntelData.substr(0, 41) + "00" + kIntelData.substr(41), kEndOfFile}),
     LoadErrorKind::BadRecord, 2},
    {"NonHexInData", "fw.srec", Lines({kHeader, With(kData, 12, 'G'), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"NonHexInCount", "fw.srec", Lines({kHeader, With(kData, 3, 'G'), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"NonHexInAddress", "fw.hex", Lines({kLinear, With(kIntelData, 4, 'x'), kEndOfFile}),
     LoadErrorKind::BadRecord, 2},
    {"SRecordShortLine", "fw.srec", Lines({kHeader, "S1", kEnd}), LoadErrorKind::BadRecord, 2},
    {"IntelShortLine", "fw.hex", Lines({kLinear, ":00", kEndOfFile}), LoadErrorKind::BadRecord, 2},
    {"SRecordWithoutStart", "fw.srec", Lines({kHeader, kData.substr(1), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"SRecordLowerCaseStart", "fw.srec", Lines({kHeader, With(kData, 0, 's'), kEnd}),
     LoadErrorKind::BadRecord, 2},
    {"IntelWithoutStart", "fw.hex", Lines({kLinear, kIntelData.substr(1), kEndOfFile}),
     LoadErrorKind::BadRecord, 2},
    {"IntelRecordInSRecordFile", "fw.s19", Lines({kHeader, kIntelData}), LoadErrorKind::BadRecord,
     2},
    {"SRecordTypeS4", "fw.srec", Lines({kHeader, SRecord(4, 0, {1}), kEnd}),
     LoadErrorKind::UnknownRecordType, 2},
    {"IntelType06", "fw.hex", Lines({kLinear, IntelRecord(6, 0, {1}), kEndOfFile}),
     LoadErrorKind::UnknownRecordType, 2},
    {"SRecordCrossing16MiB", "fw.srec", Lines({kHeader, SRecord(3, 0xFFFFF8, kSixteen), kEnd}),
     LoadErrorKind::CrossesImageEnd, 2},
    {"IntelCrossing16MiB", "fw.hex",
     Lines({IntelRecord(4, 0, {0x00, 0xFF}), IntelRecord(0, 0xFFF8, kSixteen), kEndOfFile}),
     LoadErrorKind::CrossesImageEnd, 2},
    {"SRecordConflictingOverlap", "fw.srec",
     Lines({kHeader, kData, SRecord(1, 0x1008, {8, 9, 10, 0x55}), kEnd}),
     LoadErrorKind::ConflictingData, 3},
    {"IntelConflictingOverlapOutOfOrder", "fw.hex",
     Lines({kLinear, IntelRecord(0, 0x10, {1}), kIntelData, IntelRecord(0, 0x0F, {15, 2}),
            kEndOfFile}),
     LoadErrorKind::ConflictingData, 4},
    {"IntelEndOfFileWithData", "fw.hex", Lines({kLinear, kIntelData, IntelRecord(1, 0, {0})}),
     LoadErrorKind::BadRecord, 3},
    {"IntelLinearAddressOfThreeBytes", "fw.hex",
     Lines({IntelRecord(4, 0, {0, 2, 0}), kIntelData, kEndOfFile}), LoadErrorKind::BadRecord, 1},
    {"SRecordStartAddressWithData", "fw.srec", Lines({kHeader, kData, SRecord(9, 0, {1})}),
     LoadErrorKind::BadRecord, 3},
    {"SRecordWrongDataCount", "fw.srec", Lines({kHeader, kData, SRecord(5, 2, {}), kEnd}),
     LoadErrorKind::RecordCountMismatch, 3},
    {"LineNumbersCountBlankLines", "fw.srec", kHeader + "\r\n\r\n  \n" + With(kData, 5, 'z'),
     LoadErrorKind::BadRecord, 4},
    {"LineOf1024Characters", "fw.srec",
     Lines({kHeader, kData + std::string(1024 - kData.size(), ' '), kEnd}),
     LoadErrorKind::LineTooLong, 2},
};

// Gives each case its name in test output instead of a dump of its bytes.
void PrintTo(const ErrorCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(LoadErrors, FailWithTheLineAndKeepTheImageInUse) {
    const ErrorCase& c = GetParam();
    TempDir dir;
    dir.write("good.srec", Lines({kHeader, kData, kEnd}));
    ImageResult first = LoadImageFile(dir / "good.srec");
    ASSERT_TRUE(first);
    // The image from the first load is moved out of its result and kept; the later failing load
    // must leave it as it was.
    Image current = std::move(first->image);

    dir.write(c.fileName, c.text);
    const ImageResult bad = LoadImageFile(dir / c.fileName);
    ASSERT_FALSE(bad) << "a faulty file loaded";
    // The English reason is streamed only when a check fails, to show what the loader said.
    EXPECT_EQ(bad.error().kind, c.kind) << bad.error().reason.en;
    EXPECT_EQ(bad.error().line, c.line) << bad.error().reason.en;
    EXPECT_FALSE(bad.error().reason.en.empty());

    // 0x1000 and kSixteen are what good.srec held, so any change caused by the bad load would show
    // here.
    EXPECT_EQ(current.ImageStartAddress(), 0x1000u);
    ASSERT_EQ(current.bytes().size(), kSixteen.size());
    EXPECT_TRUE(std::equal(kSixteen.begin(), kSixteen.end(), current.bytes().begin()));
}

// Test names come from each case's name field, so those names must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Files, LoadErrors, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadErrorTexts, CarryTheConvertersConsoleTexts) {
    TempDir dir;
    // Returns the console text of a failed load, or "loaded", so that a file which loads shows up
    // as a mismatch.
    const auto outputOf = [&](const char* name, const std::string& text) {
        dir.write(name, text);
        const ImageResult result = LoadImageFile(dir / name);
        return result ? std::string("loaded") : result.error().output;
    };
    const std::string conversionFailed(texts::kConversionFailed);
    // Each checksum fault gives its format's own text followed by the conversion-failed text; the
    // file is a single spoiled record with no end record.
    EXPECT_EQ(outputOf("a.srec", Lines({With(kData, kData.size() - 1, '0')})),
              std::string(texts::kSRecordChecksumWrong) + conversionFailed);
    EXPECT_EQ(outputOf("a.hex", Lines({With(kIntelData, kIntelData.size() - 1, '0')})),
              std::string(texts::kIntelHexChecksumWrong) + conversionFailed);
    // An Intel type-2 record with one data byte yields the hex format error text.
    EXPECT_EQ(outputOf("b.hex", Lines({IntelRecord(2, 0, {1})})),
              std::string(texts::kHexFormatError) + conversionFailed);
    // For 1024 'S' characters with no line end, the line-length text stands alone, with no
    // conversion-failed text after it.
    EXPECT_EQ(outputOf("c.srec", std::string(1024, 'S')), texts::kLineTooLong);
    // .bin, and the .MOT spelling, are refused by extension even though the line is a well-formed
    // S1 record.
    EXPECT_EQ(outputOf("fw.bin", Lines({kData})), texts::kUnsupportedFileType);
    EXPECT_EQ(outputOf("fw.MOT", Lines({kData})), texts::kUnsupportedFileType);
}

TEST(LoadErrorTexts, MissingFileIsSilent) {
    TempDir dir;
    // A file that cannot be read gives CannotRead with no console output at all.
    const ImageResult result = LoadImageFile(dir / "absent.srec");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, LoadErrorKind::CannotRead);
    EXPECT_EQ(result.error().output, "");
}

} // namespace
