/*
 * Checks CheckForBootloader and CopyImageForSending against images that head and srec_cat build
 * through RunIn in a temporary directory. CheckForBootloader sorts a load result into Send,
 * WrongStartAddress, LoadFailed or NothingToSend. The buffers from CopyImageForSending are
 * compared byte for byte with what srec_cat writes for the same range and CRC32.
 */
#include "core/firmware/download_image.h"
#include "core/firmware/image_loader.h"
#include "srec_tools.h"
#include "support/temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace travik::firmware;
using travik::test::RunIn;
using travik::test::TempDir;

// An S37 file of `size` random bytes at `address`, closed by a start address record.
ImageResult LoadMade(const TempDir& dir, std::uint32_t address, std::size_t size) {
    char offset[24];
    std::snprintf(offset, sizeof offset, "0x%X", address);
    RunIn(dir, "head -c " + std::to_string(size) + " /dev/urandom > data.bin");
    // -address-length=4 writes 32-bit address records, and the start address equals the data
    // address, so the cases differ only in where the data sits.
    RunIn(dir, std::string("srec_cat data.bin -binary -offset ") + offset +
                   " -o fw.srec -address-length=4 -execution-start-address=" + offset);
    return LoadImageFile(dir / "fw.srec");
}

TEST(BootloaderCheck, OnlyAnImageAtTheApplicationAddressIsSent) {
    TempDir dir;
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0x20000, 64)), DownloadCheck::Send);
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0x20400, 64)), DownloadCheck::WrongStartAddress);
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0, 64)), DownloadCheck::WrongStartAddress);
    // A missing file and a file the loader rejects both give LoadFailed, not an address verdict.
    EXPECT_EQ(CheckForBootloader(LoadImageFile(dir / "absent.srec")), DownloadCheck::LoadFailed);
    dir.write("bad.srec", "S1130000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n");
    EXPECT_EQ(CheckForBootloader(LoadImageFile(dir / "bad.srec")), DownloadCheck::LoadFailed);
    // Start and end are both 0x20000, so the address is right but there are zero bytes, and the
    // result is NothingToSend rather than Send.
    const ImageResult empty = LoadedImage{Image(ImageFileTypeCode::Mot, {}, 0x20000, 0x20000), {}};
    EXPECT_EQ(CheckForBootloader(empty), DownloadCheck::NothingToSend);
}

// The buffer is the image as srec_cat makes it, gaps filled, followed by the CRC32 that
// srec_cat appends big-endian.
TEST(ImageSendCopy, HoldsTheRangeAndItsCrc32AsSrecCatMakesThem) {
    TempDir dir;
    RunIn(dir, "head -c 1000 /dev/urandom > a.bin && head -c 300 /dev/urandom > b.bin");
    // a.bin covers 0x20000 to 0x203E8 and b.bin covers 0x20500 to 0x2062C (0x500 + 300), which
    // leaves a gap of 0x118 bytes between them.
    RunIn(dir, "srec_cat a.bin -binary -offset 0x20000 b.bin -binary -offset 0x20500 -o fw.srec "
               "-address-length=3 -execution-start-address=0x20000");
    const ImageResult load = LoadImageFile(dir / "fw.srec");
    ASSERT_TRUE(load) << load.error().reason;
    const ImageSendCopy copy = CopyImageForSending(load->image);

    // Fills the gap with 0xFF, moves the range down to zero and appends the big-endian CRC32 at
    // 0x62C, so the match below holds only if the copy's gap bytes are 0xFF too.
    RunIn(dir, "srec_cat fw.srec -fill 0xFF 0x20000 0x2062C -offset -0x20000 -crc32-b-e 0x62C "
               "-o expected.bin -binary");
    const std::string expected = dir.read("expected.bin");
    // fileSize is end minus start, 0x2062C - 0x20000, without the four CRC bytes.
    EXPECT_EQ(copy.fileSize, 0x62Cu);
    ASSERT_EQ(copy.buffer.size(), expected.size());
    EXPECT_EQ(std::memcmp(copy.buffer.data(), expected.data(), expected.size()), 0);
    EXPECT_EQ(copy.crc32,
              static_cast<std::uint32_t>(copy.buffer[0x62C] << 24 | copy.buffer[0x62D] << 16 |
                                         copy.buffer[0x62E] << 8 | copy.buffer[0x62F]));
}

TEST(ImageSendCopy, AFull16MiBImageKeepsItsCrc32) {
    ImageBuffer buffer = ImageBuffer::allocate();
    for (std::uint32_t i = 0; i < ImageBuffer::kSize; ++i)
        buffer.data()[i] = static_cast<std::uint8_t>(i * 7 + (i >> 11));
    // The image fills the whole buffer from address 0, so its CRC must land at offset 0x1000000,
    // one past the last address.
    const Image image(ImageFileTypeCode::Srec, std::move(buffer), 0, ImageBuffer::kSize);
    const ImageSendCopy copy = CopyImageForSending(image);
    EXPECT_EQ(copy.fileSize, ImageBuffer::kSize);
    ASSERT_EQ(copy.buffer.size(), ImageBuffer::kSize + 4u);

    TempDir dir;
    dir.write("full.bin", std::string(reinterpret_cast<const char*>(image.bytes().data()),
                                      image.bytes().size()));
    // Writes the CRC at 0x1000000, crops to those four bytes and moves them to offset 0, so
    // crc.bin holds only the CRC.
    RunIn(dir, "srec_cat full.bin -binary -crc32-b-e 0x1000000 -crop 0x1000000 0x1000004 -offset "
               "-0x1000000 -o crc.bin -binary");
    const std::string crc = dir.read("crc.bin");
    ASSERT_EQ(crc.size(), 4u);
    EXPECT_EQ(std::memcmp(copy.buffer.data() + ImageBuffer::kSize, crc.data(), 4), 0);
    EXPECT_EQ(std::memcmp(copy.buffer.data(), image.bytes().data(), ImageBuffer::kSize), 0);
}

} // namespace
