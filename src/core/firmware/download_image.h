#pragma once

#include "core/firmware/image.h"
#include "core/firmware/load_result.h"

#include <cstdint>
#include <vector>

namespace travik::firmware {

// The S32K1xx bootloader runs the application it receives from this address on.
inline constexpr std::uint32_t kApplicationStartAddress = 0x20000;

enum class DownloadCheck {
    Send,              // a loaded image that starts at the application address
    LoadFailed,        // the load's own error is to be shown
    NothingToSend,     // an image without data: nothing is sent or shown
    WrongStartAddress, // the offset warning is to be shown
};

// What the download does with a load: only an image that loaded and starts at the application
// address goes to the bootloader.
DownloadCheck CheckForBootloader(const ImageResult& load);

// An image's range as it goes into the file send buffer: the bytes, then their CRC32
// IEEE-802.3 most significant byte first. fileSize counts the bytes without the CRC, so the
// CRC is kept but not sent.
struct ImageSendCopy {
    std::vector<std::uint8_t> buffer;
    std::uint32_t fileSize = 0;
    std::uint32_t crc32 = 0;
};

ImageSendCopy CopyImageForSending(const Image& image);

} // namespace travik::firmware
