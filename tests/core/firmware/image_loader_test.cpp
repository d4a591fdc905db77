/*
 * Checks how LoadImageFile picks a reader from the file extension and turns whole files, read in
 * chunks, into images. Long S-record and Intel hex files are compared with ParseSRecordLines over
 * the same data. Further cases check that separate loads do not share an image and that a
 * directory gives CannotRead.
 */
#include "core/firmware/image_loader.h"
#include "core/firmware/intel_hex_reader.h"
#include "core/firmware/srecord_reader.h"
#include "record_text.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::IntelRecord;
using travik::test::SRecord;
using travik::test::TempDir;

TEST(ImageLoader, ExtensionChoosesTheReaderExactlyAsWritten) {
    const struct {
        const char* path;
        std::optional<ImageFileTypeCode> type;
    } cases[] = {
        {"fw.mot", ImageFileTypeCode::Mot},
        {"fw.srec", ImageFileTypeCode::Srec},
        {"fw.rbf", ImageFileTypeCode::Rbf},
        {"fw.s19", ImageFileTypeCode::S19},
        {"fw.S19", ImageFileTypeCode::S19},
        {"fw.hex", ImageFileTypeCode::Hex},
        {"/a.b/fw.H86", ImageFileTypeCode::H86},
        {"fw.MOT", std::nullopt},
        {"fw.Hex", std::nullopt},
        {"fw.h86", std::nullopt},
        {"fw.bin", std::nullopt},
        {"fw.s37", std::nullopt},
        {"/build.2/image", std::nullopt},
        {"hex", ImageFileTypeCode::Hex},
    };
    // Matching is case-sensitive per extension: S19 and s19 both work, but hex and mot work only
    // in lower case and H86 only in upper case. A dot in a directory name is ignored, and a bare
    // name "hex" still maps to Hex.
    for (const auto& c : cases)
        EXPECT_EQ(ImageFileTypeOf(c.path), c.type) << c.path;
    EXPECT_TRUE(IsIntelHexType(ImageFileTypeCode::H86));
    EXPECT_FALSE(IsIntelHexType(ImageFileTypeCode::Rbf));
}

// A file much longer than one read: records, CR LF pairs and blank lines cut by chunk ends
// load as they do from one piece of text.
TEST(ImageLoader, LongFilesReadInChunksGiveTheWholeImage) {
    std::string srec;
    std::string intel;
    std::vector<std::uint8_t> data(32);
    for (std::uint32_t address = 0x20000; address < 0x60000; address += 32) {
        for (std::size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<std::uint8_t>(address / 32 * 7 + i);
        // Each address that is a multiple of 0x700 adds a blank CRLF line, so blank lines fall at
        // many places relative to chunk ends.
        srec += SRecord(3, address, data) + (address % 0x700 == 0 ? "\r\n\r\n" : "\r\n");
        // At each 64 KiB boundary a type 4 record sets the upper 16 address bits, since type 0
        // data records carry only the low 16. These lines end with a lone CR.
        if (address % 0x10000 == 0)
            intel += IntelRecord(4, 0, {0x00, static_cast<std::uint8_t>(address >> 16)}) + "\r";
        intel += IntelRecord(0, static_cast<std::uint16_t>(address), data) + "\r";
    }
    intel += IntelRecord(1, 0, {});
    // The chunk check only means something while the text exceeds 512 KiB.
    ASSERT_GT(srec.size(), 2u * 256 * 1024);

    TempDir dir;
    dir.write("big.srec", srec);
    dir.write("big.hex", intel);
    const ImageResult fromSrecFile = LoadImageFile(dir / "big.srec");
    const ImageResult fromSrecText = ParseSRecordLines(srec);
    const ImageResult fromIntelFile = LoadImageFile(dir / "big.hex");
    ASSERT_TRUE(fromSrecFile) << fromSrecFile.error().reason.en;
    ASSERT_TRUE(fromSrecText) << fromSrecText.error().reason.en;
    ASSERT_TRUE(fromIntelFile) << fromIntelFile.error().reason.en;
    for (const ImageResult* result : {&fromSrecFile, &fromIntelFile}) {
        const Image& image = (*result)->image;
        EXPECT_EQ(image.ImageStartAddress(), 0x20000u);
        EXPECT_EQ(image.ImageEndAddress(), 0x60000u);
        EXPECT_TRUE(std::ranges::equal(image.bytes(), fromSrecText->image.bytes()));
    }
}

TEST(ImageLoader, EachLoadOwnsItsImage) {
    TempDir dir;
    dir.write("a.srec", SRecord(1, 0x100, {1, 2}) + "\n");
    dir.write("b.srec", SRecord(1, 0x100, {3, 4}) + "\n");
    // Both files fill address 0x100. Reading a's first byte after b has loaded shows that b's load
    // left a's image untouched.
    const ImageResult a = LoadImageFile(dir / "a.srec");
    const ImageResult b = LoadImageFile(dir / "b.srec");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->image.bytes()[0], 1);
    EXPECT_EQ(b->image.bytes()[0], 3);
}

TEST(ImageLoader, ADirectoryIsNoImage) {
    TempDir dir;
    // The name carries a reader's extension, so the load fails at reading, not at choosing a type.
    std::filesystem::create_directory(dir / "folder.hex");
    const ImageResult result = LoadImageFile(dir / "folder.hex");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, LoadErrorKind::CannotRead);
}

} // namespace
