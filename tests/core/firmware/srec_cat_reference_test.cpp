// Images that srec_cat writes, loaded by us and compared with srec_cat's own reading of them.
#include "core/firmware/image_loader.h"
#include "record_text.h"
#include "srec_tools.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::AddressRange;
using travik::test::TempDir;

// How the file srec_cat wrote is reshaped before we read it; srec_cat reads the original.
enum class Shape { AsWritten, CrLf, CrOnly, LowerCase, OutOfOrder, Untidy };

// One stretch of random bytes that srec_cat places at address.
struct Block {
    std::uint32_t address;
    std::size_t size;
};

struct ReferenceCase {
    const char* name;
    const char* fileName;      // our copy; its extension chooses the reader
    const char* format;        // srec_cat's format option, for writing and reading
    const char* outputOptions; // more of srec_cat's output options
    std::vector<Block> blocks;
    Shape shape;
};

// Splits on LF only, so a CR before an LF stays at the end of its line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Puts end after every line, the last one included.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

// Looks only at the first character of the first line; an empty first line reads as '\0' and so
// counts as S-record.
bool IsIntel(const std::vector<std::string>& lines) {
    return !lines.empty() && lines[0][0] == ':';
}

// Data records in falling address order; headers first and closing records last, as before.
std::vector<std::string> Reversed(const std::vector<std::string>& lines) {
    std::vector<std::string> head, tail;
    std::vector<std::vector<std::string>> groups;
    for (const std::string& line : lines) {
        if (IsIntel(lines)) {
            // In Intel lines the record type sits at characters 7 and 8, after ':', two count
            // digits and four address digits. Each type 02 or 04 record opens a group with the
            // data records that follow it; other types go last.
            const std::string type = line.substr(7, 2);
            if (type == "02" || type == "04")
                groups.push_back({line});
            else if (type == "00" && !groups.empty())
                groups.back().push_back(line);
            else if (type == "00")
                groups.push_back({travik::test::IntelRecord(4, 0, {0, 0}), line});
            else
                tail.push_back(line);
        } else {
            // S1 to S3 data records all join one group, so the whole data run is reversed. Other
            // records before the first data record stay first, and those after it stay last.
            const char type = line[1];
            if (type >= '1' && type <= '3') {
                if (groups.empty())
                    groups.emplace_back();
                groups.back().push_back(line);
            } else {
                (groups.empty() ? head : tail).push_back(line);
            }
        }
    }
    std::vector<std::string> result = head;
    // Groups come out last first. An Intel group keeps its address record in front and has only
    // its data reversed, because rend() - 1 leaves that front record out: A1 d1 d2 A2 d3 becomes
    // A2 d3 A1 d2 d1.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        const bool addressFirst = IsIntel(lines);
        if (addressFirst)
            result.push_back(group->front());
        result.insert(result.end(), group->rbegin(), group->rend() - (addressFirst ? 1 : 0));
    }
    result.insert(result.end(), tail.begin(), tail.end());
    return result;
}

// Every kind of line end in turn, blank lines of blanks only, trailing blanks and no final
// line end.
std::string Untidy(const std::vector<std::string>& lines) {
    // Line i ends with kEnds[i % 3], so the first line gets CRLF, the second LF and the third CR.
    // Lines with i % 3 == 1 also get " \t " at their end. After lines with i % 5 == 2 a blank-only
    // line follows; for the third line that is CR, then "  \n".
    static const char* const kEnds[] = {"\r\n", "\n", "\r"};
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i % 3 == 1)
            text += " \t ";
        if (i + 1 < lines.size())
            text += kEnds[i % 3];
        if (i % 5 == 2)
            text += "  \n";
    }
    return text;
}

// Reads only the file srec_cat wrote; AsWritten returns it byte for byte, and every other shape
// rejoins the lines split at LF.
std::string Reshape(const std::string& written, Shape shape) {
    const std::vector<std::string> lines = SplitLines(written);
    switch (shape) {
    case Shape::AsWritten:
        return written;
    case Shape::CrLf:
        return Join(lines, "\r\n");
    case Shape::CrOnly:
        return Join(lines, "\r");
    case Shape::LowerCase: {
        std::string text = Join(lines, "\n");
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Every character but the first of a line goes to lower case, so 'S' and ':' stay
            // while the hex digits A to F become a to f.
            if (i > 0 && text[i - 1] != '\n')
                text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        }
        return text;
    }
    case Shape::OutOfOrder:
        return Join(Reversed(lines), "\n");
    case Shape::Untidy:
        return Untidy(lines);
    }
    // Reached only for a value outside the enum.
    return written;
}

void PrintTo(const ReferenceCase& c, std::ostream* out) {
    *out << c.name;
}

class SrecCatReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(SrecCatReference, ImageAndRangeMatchSrecCat) {
    const ReferenceCase& c = GetParam();
    TempDir dir;
    // Each block becomes its own binary file added at its offset, and the generator is seeded with
    // the block address, so every run writes the same bytes.
    std::string command = "srec_cat";
    for (std::size_t i = 0; i < c.blocks.size(); ++i) {
        std::mt19937 random(c.blocks[i].address);
        std::string blob(c.blocks[i].size, '\0');
        for (char& byte : blob)
            byte = static_cast<char>(random());
        const std::string blobName = "block" + std::to_string(i) + ".bin";
        dir.write(blobName, blob);
        char offset[32];
        std::snprintf(offset, sizeof offset, " -offset 0x%X", c.blocks[i].address);
        command += " " + blobName + " -binary" + offset;
    }
    // An empty format option gets a .srec name, and -Intel gets a .hex one.
    const std::string written =
        std::string("written") + (std::string(c.format).empty() ? ".srec" : ".hex");
    travik::test::RunIn(dir, command + " -o " + written + " " + c.format + " " + c.outputOptions);
    dir.write(c.fileName, Reshape(dir.read(written), c.shape));

    // srec_cat reads the file as written, with the same format option, while we read the reshaped
    // copy, so no shape may change the image.
    const std::string input = written + " " + c.format;
    const std::vector<std::uint8_t> reference = travik::test::SrecCatImage(dir, input);
    const AddressRange range = travik::test::SrecInfoRange(dir, input);
    // An empty reference would make the byte comparison below prove nothing.
    ASSERT_FALSE(reference.empty());

    const ImageResult loaded = LoadImageFile(dir / c.fileName);
    // Streamed messages run only when their assertion fails, so error() here and warnings[0] below
    // are read only when they exist.
    ASSERT_TRUE(loaded) << "line " << loaded.error().line << ": " << loaded.error().reason.en;
    const Image& image = loaded->image;
    // Without a start address srec_cat closes an S-record file with its record count, which
    // makes it as whole as a start address record does.
    EXPECT_TRUE(loaded->warnings.empty()) << loaded->warnings[0].reason.en;
    // The file type must follow from the name alone, including .rbf and the upper-case .S19 and
    // .H86.
    EXPECT_EQ(image.ImageFileType(), ImageFileTypeOf(c.fileName));
    EXPECT_EQ((AddressRange{image.ImageStartAddress(), image.ImageEndAddress()}), range);
    const std::vector<std::uint8_t> ours(image.bytes().begin(), image.bytes().end());
    // Sizes are asserted first, so a short image stops the test before the byte comparison.
    ASSERT_EQ(ours.size(), reference.size());
    EXPECT_TRUE(ours == reference) << "the bytes differ from srec_cat's";
}

// Two blocks with a gap between them: 0x100 to 0x22C, then 0x2000 to 0x23E8.
const std::vector<Block> kSmallWithGap = {{0x0100, 300}, {0x2000, 1000}};
// 70000 bytes from 0x20000 run to 0x31170, across the 0x30000 boundary; the single byte at 0x50005
// sits at an odd address.
const std::vector<Block> kFlash = {{0x20000, 70000}, {0x40000, 10}, {0x50005, 1}};
// The last block ends exactly at 0x1000000, the 16 MiB edge that the crossing error cases step
// past.
const std::vector<Block> kToTheTop = {{0xFE0000, 5000}, {0xFFFF00, 256}};
const std::vector<Block> kWholeImage = {{0x0, 3}, {0x20000, 5000}, {0xFFFF00, 256}};
// 70000 bytes from 0x12345 run to 0x234B5, across 0x20000, from a start that is not on a 64 KiB
// boundary.
const std::vector<Block> kSegmented = {{0x0, 100}, {0x12345, 70000}};

// Each case pairs a block set with srec_cat options and one reshaping of the written file, and
// every case must load and match srec_cat byte for byte.
const ReferenceCase kCases[] = {
    {"S19", "app.s19", "", "-address-length=2", kSmallWithGap, Shape::AsWritten},
    {"S19WithStart", "app.S19", "", "-address-length=2 -execution-start-address=0x100",
     kSmallWithGap, Shape::AsWritten},
    {"S28", "app.srec", "", "-address-length=3", kFlash, Shape::AsWritten},
    {"S28WithStart", "app.mot", "", "-address-length=3 -execution-start-address=0x20000", kFlash,
     Shape::AsWritten},
    {"S37", "app.srec", "", "-address-length=4", kWholeImage, Shape::AsWritten},
    {"S37WithStart", "app.rbf", "", "-address-length=4 -execution-start-address=0x20000", kToTheTop,
     Shape::AsWritten},
    {"S37CrLf", "app.srec", "", "-address-length=4", kFlash, Shape::CrLf},
    {"S37CrOnly", "app.srec", "", "-address-length=4", kFlash, Shape::CrOnly},
    {"S37LowerCase", "app.srec", "", "-address-length=4", kFlash, Shape::LowerCase},
    {"S37OutOfOrder", "app.srec", "", "-address-length=4 -execution-start-address=0x20000",
     kToTheTop, Shape::OutOfOrder},
    {"S28Untidy", "app.srec", "", "-address-length=3", kFlash, Shape::Untidy},
    {"Intel", "app.hex", "-Intel", "", kFlash, Shape::AsWritten},
    {"IntelWithStart", "app.H86", "-Intel", "-execution-start-address=0x20000", kToTheTop,
     Shape::AsWritten},
    {"IntelSegmented", "app.hex", "-Intel", "-address-length=3", kSegmented, Shape::AsWritten},
    {"IntelSegmentedWithStart", "app.hex", "-Intel",
     "-address-length=3 -execution-start-address=0x12345", kSegmented, Shape::AsWritten},
    {"IntelCrLf", "app.hex", "-Intel", "-execution-start-address=0x20000", kFlash, Shape::CrLf},
    {"IntelLowerCase", "app.hex", "-Intel", "", kToTheTop, Shape::LowerCase},
    {"IntelOutOfOrder", "app.hex", "-Intel", "-execution-start-address=0x20000", kToTheTop,
     Shape::OutOfOrder},
    {"IntelSegmentedOutOfOrder", "app.hex", "-Intel", "-address-length=3", kSegmented,
     Shape::OutOfOrder},
    {"IntelUntidy", "app.hex", "-Intel", "", kFlash, Shape::Untidy},
};

// Case names become the test names.
INSTANTIATE_TEST_SUITE_P(Files, SrecCatReference, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
