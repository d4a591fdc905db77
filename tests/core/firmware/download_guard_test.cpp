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

// Copies the image's bytes into a vector so EXPECT_EQ can compare and print them.
std::vector<std::uint8_t> BytesOf(const Image& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// Writes `size` random bytes at `address` with srec_cat, in records of at most `blockSize`
// bytes; format is "" for S37 or "-Intel".
void WriteBlock(const TempDir& dir, const std::string& name, const std::string& format,
                std::uint32_t address, std::size_t size, int blockSize,
                const std::string& more = "") {
    // Random data, so a mistake that only works for zero or repeated bytes cannot pass.
    RunIn(dir, "head -c " + std::to_string(size) + " /dev/urandom > block.bin");
    char offset[24];
    std::snprintf(offset, sizeof offset, "0x%X", address);
    // more is placed before -o, so it acts on the input; with format empty the output is S37
    // through -address-length=4. -obs sets the data bytes per record, which is how the tests cut
    // the same data into 1, 16 or 250-byte records.
    RunIn(dir, "srec_cat block.bin -binary -offset " + std::string(offset) + " " + more + " -o " +
                   name + " " + format + (format.empty() ? " -address-length=4" : "") +
                   " -execution-start-address=0 -obs=" + std::to_string(blockSize));
}

// The S3 data records in the opposite order, every other record in its place.
std::string DataBackwards(const std::string& text) {
    // Keeps every line in its position and swaps only the S3 lines end for end: the second pass
    // writes the last collected data line into the first data position, and so on.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Only S3 records are data in the S37 files written here; the header and close keep their
    // places.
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

// One way of writing the oversized block: the file name picks the reader, format is passed to
// srec_cat, blockSize is its -obs, and backwards reverses the data records.
struct LargeCase {
    const char* name;
    const char* fileName;
    const char* format;
    int blockSize;
    bool backwards;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const LargeCase& c, std::ostream* out) {
    *out << c.name;
}

class ImageLargerThan16MiB : public ::testing::TestWithParam<LargeCase> {};

// Data from 0xFFFF00 to 0x1000100: however srec_cat cuts it into records, and in whatever
// order they come, the image does not fit.
TEST_P(ImageLargerThan16MiB, IsAnErrorHoweverTheRecordsAreCut) {
    // 512 bytes from 0xFFFF00 run 256 bytes past the image end of 0x1000000. With 1-byte records
    // some records lie wholly beyond and some inside, and the backwards order presents the outside
    // ones first; either way this is an error, not the warned skip of data far beyond the image.
    const LargeCase& c = GetParam();
    TempDir dir;
    WriteBlock(dir, c.fileName, c.format, 0xFFFF00, 512, c.blockSize);
    if (c.backwards)
        dir.write(c.fileName, DataBackwards(dir.read(c.fileName)));
    const ImageResult result = LoadImageFile(dir / c.fileName);
    // The message is streamed only when the assertion fails, which is when the load succeeded, so
    // result-> is read only then.
    ASSERT_FALSE(result) << "loaded " << result->image.bytes().size() << " bytes";
    EXPECT_EQ(result.error().kind, LoadErrorKind::CrossesImageEnd);
    EXPECT_TRUE(result.error().reason.en.starts_with("image larger than 16 MiB"))
        << result.error().reason.en;
}

// The name lambda turns each case into its test name, so a failure names the cut and the order.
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
    // An empty format means S37; *format tests its first character to choose extension and
    // options.
    for (const auto& [fileName, format] : {std::pair{"fw.srec", ""}, {"fw.hex", "-Intel"}}) {
        TempDir dir;
        // 1000 application bytes go to 0x20000 and 512 option bytes to 0x1FFF7800; -obs=1 puts
        // each byte in its own record, so the skip covers 512 records.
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
        // The expected bytes are what srec_cat reads from the same file cropped to 0 up to
        // 0x1000000.
        EXPECT_EQ(BytesOf(result->image),
                  travik::test::SrecCatImage(dir, std::string("'(' ") + fileName + " " + format +
                                                      " -crop 0 0x1000000 ')'"));
        ASSERT_EQ(result->warnings.size(), 1u) << fileName;
        EXPECT_EQ(result->warnings[0].kind, LoadWarningKind::SkippedBeyondImage);
        // 512 bytes from 0x1FFF7800 end on 0x1FFF79FF; the sentence is checked only up to the
        // record count, so the line number that follows is left out.
        EXPECT_TRUE(result->warnings[0].reason.en.starts_with(
            "512 bytes at 0x1FFF7800 to 0x1FFF79FF beyond the 16 MiB image skipped (512 records"))
            << result->warnings[0].reason.en;
    }
}

// Each file holds no byte to place: nothing at all, blank lines, only a header, only an
// end-of-file record, a data record without bytes, or bytes only past the image. All must fail
// with NoData, and the message names the skipped bytes only for the last two.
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
        // Compares whether the skip is mentioned with the case's flag, so the mention is checked
        // both present and absent.
        EXPECT_EQ(result.error().reason.en.find("beyond the 16 MiB image") != std::string::npos,
                  c.skipped)
            << result.error().reason.en;
    }
}

// A file cut at a line end reads as well-formed records; only a missing closing record tells,
// as srec_cat tells.
TEST(SRecordWithoutTermination, LoadsWithATruncationWarning) {
    TempDir dir;
    // 300 bytes in 32-byte records, closed by an S7 start address record, as the next assertion
    // confirms.
    WriteBlock(dir, "whole.srec", "", 0x20000, 300, 32);
    std::string text = dir.read("whole.srec");
    ASSERT_TRUE(text.ends_with("S70500000000FA\n")) << text;
    // Hex digits never contain 'S', so the first "S3" at or after the middle is a record start,
    // and the cut leaves only whole records.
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
    // srec_cat reports the same cut file by its missing execution start address.
    EXPECT_NE(RunIn(dir, "srec_cat cut.srec -o /dev/null 2>&1").find("no execution start address"),
              std::string::npos);
}

// Two srec_cat files joined with cat, the first closed by its start address: a cut in the
// second still leaves well-formed records, and only the second's missing close tells (whole,
// the second's record count is wrong for the joined file, as srec_cat finds too). The second's
// header stands after data records, and so does a data record whose type digit was changed to
// 0: its bytes would go missing unseen.
TEST(SRecordAfterDataRecords, AHeaderOrAnUnclosedEndIsWarned) {
    TempDir dir;
    // 12288 bytes fill 0 to 0x3000 for the first file; the second holds 904 bytes from 0x3000 to
    // 0x3388 and has no start address.
    RunIn(dir, "head -c 12288 /dev/urandom > a.bin && head -c 904 /dev/urandom > b.bin");
    RunIn(dir, "srec_cat a.bin -binary -o first.srec -address-length=3 "
               "-execution-start-address=0 -obs=32");
    RunIn(dir, "srec_cat b.bin -binary -offset 0x3000 -o second.srec -address-length=3 -obs=32");
    RunIn(dir, "cat first.srec second.srec > joined.srec");
    const std::string first = dir.read("first.srec");
    const std::string joined = dir.read("joined.srec");
    // The first file's line count: the second file's header is the next line of the joined file.
    const std::size_t firstLines = std::size_t(std::ranges::count(first, '\n'));
    // The second file's data records from 0x3000 to 0x3388, cut before the one at 0x3140.
    const std::size_t cutAt = joined.find("\nS224003140");
    ASSERT_NE(cutAt, std::string::npos) << joined;
    dir.write("cut.srec", joined.substr(0, cutAt + 1));
    // Closed as objcopy closes it, without a record count.
    RunIn(dir, "srec_cat a.bin -binary -crop 0 0x1000 -o s19.srec -address-length=2 "
               "-execution-start-address=0 -disable=data-count -obs=16");
    std::string s19 = dir.read("s19.srec");
    const std::size_t changed = s19.find("\nS1130100");
    ASSERT_NE(changed, std::string::npos) << s19.substr(0, 200);
    // changed points at the newline, so changed + 2 is the type digit after 'S'; turning "S1" into
    // "S0" makes this data record a header.
    s19[changed + 2] = '0';
    dir.write("changed.srec", s19);
    // Newlines before changed close that many lines, the newline at changed closes one more, so
    // the changed record is the line after: hence + 2.
    const auto changedLine = std::size_t(std::count(s19.begin(), s19.begin() + changed, '\n')) + 2;

    using enum LoadWarningKind;
    // The cut file ends at 0x3140 and lacks a close, so it gets both warnings; the changed file
    // keeps its S9 close and gets only the header warning. In both the first warning is the
    // header, with its line and byte count.
    const struct {
        const char* fileName;
        std::uint32_t end;
        std::vector<LoadWarningKind> warnings;
        std::size_t headerLine;
        const char* headerWarning;
    } cases[] = {
        {"cut.srec",
         0x3140,
         {HeaderAfterData, NoTerminationRecord},
         firstLines + 1,
         "31 bytes of 1 header record after data records ignored (from line %zu on)"},
        {"changed.srec",
         0x1000,
         {HeaderAfterData},
         changedLine,
         "16 bytes of 1 header record after data records ignored (from line %zu on)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const ImageResult result = LoadImageFile(dir / c.fileName);
        ASSERT_TRUE(result) << result.error().reason.en;
        EXPECT_EQ(result->image.ImageStartAddress(), 0u);
        EXPECT_EQ(result->image.ImageEndAddress(), c.end);
        std::vector<LoadWarningKind> kinds;
        for (const LoadWarning& warning : result->warnings)
            kinds.push_back(warning.kind);
        EXPECT_EQ(kinds, c.warnings);
        ASSERT_FALSE(result->warnings.empty());
        char header[128];
        std::snprintf(header, sizeof header, c.headerWarning, c.headerLine);
        EXPECT_EQ(result->warnings[0].line, c.headerLine);
        EXPECT_EQ(result->warnings[0].reason.en, header);
    }

    // The second file's count covers only its own records, while the loader counts every data
    // record before it, so the joined file fails.
    const ImageResult whole = LoadImageFile(dir / "joined.srec");
    ASSERT_FALSE(whole);
    EXPECT_EQ(whole.error().kind, LoadErrorKind::RecordCountMismatch);

    const ImageResult lost = LoadImageFile(dir / "changed.srec");
    ASSERT_TRUE(lost);
    const auto bytes = lost->image.bytes();
    // The changed record's 16 bytes at 0x100 are absent from the image and read as the 0xFF gap
    // fill, which is why the header warning matters.
    EXPECT_TRUE(std::all_of(bytes.begin() + 0x100, bytes.begin() + 0x110,
                            [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(lost->warnings[0].reason.zh, "已忽略数据记录之后 1 条头记录中的 16 个字节（第 " +
                                               std::to_string(changedLine) + " 行起）");
}

// Without an execution start address srec_cat closes the file with the count of its data
// records; a count that closes the file makes it whole, one that data records follow does not.
TEST(SRecordClosedByCount, IsCompleteWhenTheCountMatchesAndClosesTheFile) {
    TempDir dir;
    // With no execution start address, srec_cat closes with a count record, S5, and no S9, as the
    // next two assertions confirm.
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

// Two srec_cat files joined with cat and cut in the second: the first end-of-file record ends
// the file, and the lines after it are named, not read.
TEST(IntelHexJoinedFiles, LoadTheFirstAndWarnOfWhatFollows) {
    TempDir dir;
    RunIn(dir, "head -c 12288 /dev/urandom > a.bin && head -c 904 /dev/urandom > b.bin");
    RunIn(dir, "srec_cat a.bin -binary -o first.hex -Intel -obs=32");
    RunIn(dir, "srec_cat b.bin -binary -offset 0x3000 -o second.hex -Intel -obs=32");
    RunIn(dir, "cat first.hex second.hex > joined.hex");
    const std::string joined = dir.read("joined.hex");
    // 0x20 data bytes at offset 0x3140: the cut falls in the second file's data, after the first
    // file's end-of-file record.
    const std::size_t cutAt = joined.find("\n:20314000");
    ASSERT_NE(cutAt, std::string::npos) << joined.substr(joined.size() - 400);
    dir.write("cut.hex", joined.substr(0, cutAt + 1));

    const ImageResult result = LoadImageFile(dir / "cut.hex");
    ASSERT_TRUE(result) << result.error().reason.en;
    // The image is exactly the first file as srec_cat reads it; nothing of the second file is
    // placed.
    EXPECT_EQ(BytesOf(result->image), travik::test::SrecCatImage(dir, "first.hex -Intel"));
    ASSERT_EQ(result->warnings.size(), 1u);
    EXPECT_EQ(result->warnings[0].kind, LoadWarningKind::LinesAfterEndOfFile);
}

// DOS-era tools end a text file with Ctrl-Z.
TEST(FinalCtrlZ, IsAcceptedInBothFormats) {
    const std::string srec = Lines({SRecord(1, 0x100, {1, 2}), SRecord(9, 0, {})});
    const std::string intel = Lines({IntelRecord(0, 0x100, {1, 2}), IntelRecord(1, 0, {})});
    for (const std::string& text : {srec, intel}) {
        const bool isIntel = text[0] == ':';
        const std::string name = isIntel ? "fw.hex" : "fw.srec";
        // Drops the last character, so Ctrl-Z can stand where the final line ended.
        const std::string withoutLastEnd = text.substr(0, text.size() - 1);
        // Ctrl-Z after the last line, in place of its end, repeated, or after a CRLF is accepted
        // without a warning.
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
        // A line break after Ctrl-Z makes it part of the text instead of its end, so the line
        // fails as a bad record.
        dir.write(name, withoutLastEnd + "\x1A\n");
        const ImageResult inside = LoadImageFile(dir / name);
        ASSERT_FALSE(inside) << name;
        EXPECT_EQ(inside.error().kind, LoadErrorKind::BadRecord);
    }
}

// Opening a FIFO for reading blocks until a writer appears, so the loader must refuse it before
// opening. The load runs in std::async with a 10-second limit, so a blocking load fails the test
// instead of hanging it.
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
    // /dev/null, a character device, is refused by the same check with the same error.
    for (const ImageResult& result : {load.get(), LoadImageFile("/dev/null")}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, LoadErrorKind::CannotRead);
        EXPECT_TRUE(result.error().reason.en.ends_with("not a regular file"))
            << result.error().reason.en;
    }
}

} // namespace
