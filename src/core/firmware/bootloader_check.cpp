/*
 * Classifies a load result in order: failed load, empty image, then a start address other than
 * kApplicationStartAddress.
 */
#include "core/firmware/bootloader_check.h"

namespace travik::firmware {

DownloadCheck CheckForBootloader(const ImageResult& load) {
    if (!load)
        return DownloadCheck::LoadFailed;
    if (load->image.empty())
        return DownloadCheck::NothingToSend;
    if (load->image.ImageStartAddress() != kApplicationStartAddress)
        return DownloadCheck::WrongStartAddress;
    return DownloadCheck::Send;
}

} // namespace travik::firmware
