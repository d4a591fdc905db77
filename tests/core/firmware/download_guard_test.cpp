// An image goes to a bootloader as loaded: a load never hands over part of a file's data
// without saying so, and never an image that holds nothing.
#include "core/firmware/image_loader.h"
#include "core/firmware/intel_hex_reader.h"
#include "core/firmware/srecord_reader.h"
#include "record_text.h"
#include "srec_tools.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::IntelRecord;
using travik::test::Lines;
using travik::test::RunIn;
using travik::test::SRecord;
using travik::test::TempDir;

std::vector<std::uint8_t> BytesOf(const Image& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// Writes `size` random bytes at `address` with srec_cat, in records of at most `blockSize`
// bytes; format is "" for S37 or "-Intel".
void WriteBlock(const TempDir& dir, const std::string& name, const std::string& format,
                std::uint32_t address, std::size_t size, int blockSize,
                const std::string& more = "") {
    RunIn(dir, "head -c " + std::to_string(size) + " /dev/urandom > block.bin");
    char offset[24];
    std::snprintf(offset, sizeof offset, "0x%X", address);
    RunIn(dir, "srec_cat block.bin -binary -offset " + std::string(offset) + " " + more + " -o " +
                   name + " " + format + (format.empty() ? " -address-length=4" : "") +
                   " -execution-start-address=0 -obs=" + std::to_string(blockSize));
}

// The S3 data records in the opposite order, every other record in its place.
std::string DataBackwards(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    const auto isData = [](const std::string& line) { return line.starts_with("S3"); };
    std::vector<std::string> data;
    std::ranges::copy_if(lines, std::back_inserter(data), isData);
    for (std::string& line : lines) {
        if (isData(line)) {
            line = data.back();
            data.pop_back();
        }
    }
    return Lines(lines);
}

struct LargeCase {
    const char* name;
    const char* fileName;
    const char* format;
    int blockSize;
    bool backwards;
};

void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageLargerThan16MiB : public ::testing::TestWithParam<LargeCase> {};

// Data from 0xFFFF00 to 0x1000100: however srec_cat cuts it into records, and in whatever
// order they come, the image does not fit.
TEST_P(ImageLargerThan16MiB, IsAnErrorHoweverTheRecordsAreCut) {
    const LargeCase& c = GetParam();
    TempDir dir;
    WriteBlock(dir, c.fileName, c.format, 0xFFFF00, 512, c.blockSize);
    if (c.backwards)
        dir.write(c.fileName, DataBackwards(dir.read(c.fileName)));
    const ImageResult result = LoadImageFile(dir / c.fileName);
    ASSERT_FALSE(result) << "loaded " << result->image.bytes().size() << " bytes";
    EXPECT_EQ(result.error().kind, LoadErrorKind::CrossesImageEnd);
    EXPECT_TRUE(result.error().reason.en.starts_with("image larger than 16 MiB"))
        << result.error().reason.en;
}

INSTANTIATE_TEST_SUITE_P(Files, ImageLargerThan16MiB,
                         ::testing::Values(LargeCase{"S37OneByte", "fw.srec", "", 1, false},
                                           LargeCase{"S37OneByteBackwards", "fw.srec", "", 1, true},
                                           LargeCase{"S37Sixteen", "fw.srec", "", 16, false},
                                           LargeCase{"S37Crossing", "fw.srec", "", 250, false},
                                           LargeCase{"IntelOneByte", "fw.hex", "-Intel", 1, false},
                                           LargeCase{"IntelSixteen", "fw.hex", "-Intel", 16, false},
                                           LargeCase{"IntelCrossing", "fw.hex", "-Intel", 250,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Option bytes far beyond the image are left out, once said, and the rest is srec_cat's image
// of the file cut at 16 MiB.
TEST(FarBeyondTheImage, IsSkippedWithOneSummary) {
    for (const auto& [fileName, format] : {std::pair{"fw.srec", ""}, {"fw.hex", "-Intel"}}) {
        TempDir dir;
        RunIn(dir, "head -c 1000 /dev/urandom > app.bin && head -c 512 /dev/urandom > opt.bin");
        RunIn(dir, std::string("srec_cat app.bin -binary -offset 0x20000 -o app.") +
                       (*format ? "hex -Intel" : "srec -address-length=4"));
        RunIn(dir, std::string("srec_cat opt.bin -binary -offset 0x1FFF7800 ") +
                       (*format ? "app.hex -Intel" : "app.srec") + " -o " + fileName + " " +
                       format + (*format ? "" : " -address-length=4") +
                       " -execution-start-address=0x20000 -obs=1");

        const ImageResult result = LoadImageFile(dir / fileName);
        ASSERT_TRUE(result) << result.error().reason.en;
        EXPECT_EQ(result->image.ImageStartAddress(), 0x20000u);
        EXPECT_EQ(BytesOf(result->image),
                  travik::test::SrecCatImage(dir, std::string("'(' ") + fileName + " " + format +
                                                      " -crop 0 0x1000000 ')'"));
        ASSERT_EQ(result->warnings.size(), 1u) << fileName;
        EXPECT_EQ(result->warnings[0].kind, LoadWarningKind::SkippedBeyondImage);
        EXPECT_TRUE(result->warnings[0].reason.en.starts_with(
            "512 bytes at 0x1FFF7800 to 0x1FFF79FF beyond the 16 MiB image skipped (512 records"))
            << result->warnings[0].reason.en;
    }
}

TEST(NoData, IsAnErrorNotAnEmptyImage) {
    const struct {
        const char* fileName;
        std::string text;
        bool skipped;
    } cases[] = {
        {"empty.srec", "", false},
        {"empty.hex", "", false},
        {"blank.hex", "\r\n\r\n", false},
        {"header.srec", Lines({SRecord(0, 0, {'f', 'w'}), SRecord(9, 0, {})}), false},
        {"eof.hex", Lines({IntelRecord(1, 0, {})}), false},
        {"nothing.s19", Lines({SRecord(1, 0x100, {}), SRecord(9, 0, {})}), false},
        {"beyond.srec", Lines({SRecord(3, 0x1FFF7800, {1, 2}), SRecord(7, 0, {})}), true},
        {"beyond.hex",
         Lines(
             {IntelRecord(4, 0, {0x1F, 0xFF}), IntelRecord(0, 0x7800, {1}), IntelRecord(1, 0, {})}),
         true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.write(c.fileName, c.text);
        const ImageResult result = LoadImageFile(dir / c.fileName);
        ASSERT_FALSE(result) << c.fileName;
        EXPECT_EQ(result.error().kind, LoadErrorKind::NoData) << c.fileName;
        EXPECT_TRUE(result.error().reason.en.starts_with("no data to send")) << c.fileName;
        EXPECT_EQ(result.error().reason.en.find("beyond the 16 MiB image") != std::string::npos,
                  c.skipped)
            << result.error().reason.en;
    }
}

// A file cut at a line end reads as well-formed records; only a missing closing record tells,
// as srec_cat tells.
TEST(SRecordWithoutTermination, LoadsWithATruncationWarning) {
    TempDir dir;
    WriteBlock(dir, "whole.srec", "", 0x20000, 300, 32);
    std::string text = dir.read("whole.srec");
    ASSERT_TRUE(text.ends_with("S70500000000FA\n")) << text;
    const std::string cut = text.substr(0, text.find("S3", text.size() / 2));
    dir.write("cut.srec", cut);

    const ImageResult whole = LoadImageFile(dir / "whole.srec");
    ASSERT_TRUE(whole) << whole.error().reason.en;
    EXPECT_TRUE(whole->warnings.empty());
    const ImageResult result = LoadImageFile(dir / "cut.srec");
    ASSERT_TRUE(result) << result.error().reason.en;
    EXPECT_LT(result->image.bytes().size(), 300u);
    ASSERT_EQ(result->warnings.size(), 1u);
    EXPECT_EQ(result->warnings[0].kind, LoadWarningKind::NoTerminationRecord);
    EXPECT_EQ(result->warnings[0].reason.en, "file may be truncated: no termination record");
    EXPECT_EQ(result->warnings[0].reason.zh, "文件可能不完整：没有结束记录");
    EXPECT_NE(RunIn(dir, "srec_cat cut.srec -o /dev/null 2>&1").find("no execution start address"),
              std::string::npos);
}

// Without an execution start address srec_cat closes the file with the count of its data
// records; a count that closes the file makes it whole, one that data records follow does not.
TEST(SRecordClosedByCount, IsCompleteWhenTheCountMatchesAndClosesTheFile) {
    TempDir dir;
    RunIn(dir, "head -c 3000 /dev/urandom > block.bin && srec_cat block.bin -binary -offset "
               "0x20000 -o s5.srec -address-length=3 -obs=32");
    const std::string written = dir.read("s5.srec");
    ASSERT_EQ(written.find("\nS9"), std::string::npos) << written;
    ASSERT_NE(written.find("\nS5"), std::string::npos) << written;
    const ImageResult s5 = LoadImageFile(dir / "s5.srec");
    ASSERT_TRUE(s5) << s5.error().reason.en;
    EXPECT_EQ(s5->image.bytes().size(), 3000u);
    EXPECT_TRUE(s5->warnings.empty()) << s5->warnings[0].reason.en;

    const std::string one = SRecord(1, 0x100, {1});
    const std::string two = SRecord(1, 0x101, {2});
    const struct {
        std::string text;
        bool warned;
    } cases[] = {
        {Lines({one, two, SRecord(5, 2, {})}), false},
        {Lines({one, two, SRecord(6, 2, {})}), false},
        {Lines({one, SRecord(5, 1, {}), two}), true},
        {Lines({one, two}), true},
    };
    for (const auto& c : cases) {
        const ImageResult result = ParseSRecordLines(c.text);
        ASSERT_TRUE(result) << c.text << result.error().reason.en;
        EXPECT_EQ(BytesOf(result->image), (std::vector<std::uint8_t>{1, 2}));
        EXPECT_EQ(result->warnings.size(), c.warned ? 1u : 0u) << c.text;
    }

    const ImageResult damaged = ParseSRecordLines(Lines({one, two, SRecord(5, 3, {})}));
    ASSERT_FALSE(damaged);
    EXPECT_EQ(damaged.error().kind, LoadErrorKind::RecordCountMismatch);
    EXPECT_EQ(damaged.error().line, 3u);
    EXPECT_EQ(damaged.error().reason.en,
              "record counts 3 data records, the file has 2 before it: the file is damaged");
}

TEST(IntelHexEndOfFile, EndsTheFileAndWhatFollowsIsIgnoredWithAWarning) {
    const ImageResult result = ParseIntelHexLines(Lines({
        IntelRecord(0, 0, {1}),
        IntelRecord(1, 0, {}),
        IntelRecord(0, 1, {2}),
        "not a record",
        IntelRecord(1, 0, {}),
    }));
    ASSERT_TRUE(result) << result.error().reason.en;
    EXPECT_EQ(BytesOf(result->image), (std::vector<std::uint8_t>{1}));
    ASSERT_EQ(result->warnings.size(), 1u);
    EXPECT_EQ(result->warnings[0].kind, LoadWarningKind::LinesAfterEndOfFile);
    EXPECT_EQ(result->warnings[0].line, 3u);
    EXPECT_EQ(result->warnings[0].reason.en,
              "3 lines after the end-of-file record of line 2 ignored");

    // A file without its end-of-file record may have been cut short, as an S-record file
    // without its closing record.
    const ImageResult missing = ParseIntelHexLines(Lines({IntelRecord(0, 0, {1})}));
    ASSERT_TRUE(missing) << missing.error().reason.en;
    EXPECT_EQ(BytesOf(missing->image), (std::vector<std::uint8_t>{1}));
    ASSERT_EQ(missing->warnings.size(), 1u);
    EXPECT_EQ(missing->warnings[0].kind, LoadWarningKind::NoTerminationRecord);
    EXPECT_EQ(missing->warnings[0].reason.en, "file may be truncated: no end-of-file record");
}

// DOS-era tools end a text file with Ctrl-Z.
TEST(FinalCtrlZ, IsAcceptedInBothFormats) {
    const std::string srec = Lines({SRecord(1, 0x100, {1, 2}), SRecord(9, 0, {})});
    const std::string intel = Lines({IntelRecord(0, 0x100, {1, 2}), IntelRecord(1, 0, {})});
    for (const std::string& text : {srec, intel}) {
        const bool isIntel = text[0] == ':';
        const std::string name = isIntel ? "fw.hex" : "fw.srec";
        const std::string withoutLastEnd = text.substr(0, text.size() - 1);
        for (const std::string& ending : {text + "\x1A", withoutLastEnd + "\x1A",
                                          text + "\x1A\x1A\x1A", withoutLastEnd + "\r\n\x1A"}) {
            TempDir dir;
            dir.write(name, ending);
            const ImageResult result = LoadImageFile(dir / name);
            ASSERT_TRUE(result) << name << ": " << result.error().reason.en;
            EXPECT_EQ(BytesOf(result->image), (std::vector<std::uint8_t>{1, 2}));
            EXPECT_TRUE(result->warnings.empty()) << result->warnings[0].reason.en;
        }
        TempDir dir;
        dir.write(name, withoutLastEnd + "\x1A\n");
        const ImageResult inside = LoadImageFile(dir / name);
        ASSERT_FALSE(inside) << name;
        EXPECT_EQ(inside.error().kind, LoadErrorKind::BadRecord);
    }
}

TEST(NotARegularFile, IsRefusedWithoutWaiting) {
    TempDir dir;
    const std::string fifo = (dir / "fw.srec").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto load = std::async(std::launch::async, [&] { return LoadImageFile(fifo); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the hung open go on, so the test ends with its failure.
        const int writer = ::open(fifo.c_str(), O_WRONLY);
        ::close(writer);
        FAIL() << "opening the FIFO waited for a writer";
    }
    for (const ImageResult& result : {load.get(), LoadImageFile("/dev/null")}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, LoadErrorKind::CannotRead);
        EXPECT_TRUE(result.error().reason.en.ends_with("not a regular file"))
            << result.error().reason.en;
    }
}

} // namespace
