/*
 * Checks CheckForBootloader's verdict on a load result: only an image that begins at 0x20000 is
 * sent, any other start is refused, a failed load is reported as such, and an image without bytes
 * gives NothingToSend. Images come from srec_cat writing random bytes as S37 records at a chosen
 * address.
 */
#include "core/firmware/bootloader_check.h"
#include "core/firmware/image_loader.h"
#include "srec_tools.h"
#include "support/temp_dir.h"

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
    // srec_cat takes the offset and start address as a hex literal, formatted here once for both
    // options.
    std::snprintf(offset, sizeof offset, "0x%X", address);
    RunIn(dir, "head -c " + std::to_string(size) + " /dev/urandom > data.bin");
    RunIn(dir, std::string("srec_cat data.bin -binary -offset ") + offset +
                   " -o fw.srec -address-length=4 -execution-start-address=" + offset);
    return LoadImageFile(dir / "fw.srec");
}

TEST(BootloaderCheck, OnlyAnImageAtTheApplicationAddressIsSent) {
    TempDir dir;
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0x20000, 64)), DownloadCheck::Send);
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0x20400, 64)), DownloadCheck::WrongStartAddress);
    EXPECT_EQ(CheckForBootloader(LoadMade(dir, 0, 64)), DownloadCheck::WrongStartAddress);
    EXPECT_EQ(CheckForBootloader(LoadImageFile(dir / "absent.srec")), DownloadCheck::LoadFailed);
    // The record's data is readable but the load fails, so the verdict comes from the load error,
    // not the address.
    dir.write("bad.srec", "S1130000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n");
    EXPECT_EQ(CheckForBootloader(LoadImageFile(dir / "bad.srec")), DownloadCheck::LoadFailed);
    // Built directly, since a file without data fails to load instead of giving an empty image;
    // start and end are both 0x20000, so the address check alone would pass.
    const ImageResult empty = LoadedImage{Image(ImageFileTypeCode::Mot, {}, 0x20000, 0x20000), {}};
    EXPECT_EQ(CheckForBootloader(empty), DownloadCheck::NothingToSend);
}

} // namespace
