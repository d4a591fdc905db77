/*
 * Decides whether a loaded image goes to the bootloader, and copies an image into a send buffer
 * with its CRC32 appended.
 */
#include "core/firmware/download_image.h"

#include "core/terminal/crc.h"

#include <algorithm>

namespace travik::firmware {

DownloadCheck CheckForBootloader(const ImageResult& load) {
    // Checks run in this order: a failed load, then an empty image, then the start address.
    if (!load)
        return DownloadCheck::LoadFailed;
    if (load->image.empty())
        return DownloadCheck::NothingToSend;
    if (load->image.ImageStartAddress() != kApplicationStartAddress)
        return DownloadCheck::WrongStartAddress;
    return DownloadCheck::Send;
}

ImageSendCopy CopyImageForSending(const Image& image) {
    const auto bytes = image.bytes();
    ImageSendCopy copy;
    copy.fileSize = static_cast<std::uint32_t>(bytes.size());
    // The CRC starts from all ones and is inverted at the end; its four bytes then follow the
    // image, most significant first.
    copy.crc32 = ~terminal::Crc32Update(bytes, 0xFFFFFFFFu);
    copy.buffer.reserve(bytes.size() + 4);
    copy.buffer.assign(bytes.begin(), bytes.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        copy.buffer.push_back(static_cast<std::uint8_t>(copy.crc32 >> shift));
    return copy;
}

} // namespace travik::firmware
