#pragma once

#include "core/firmware/load_result.h"

#include <cstdint>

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

} // namespace travik::firmware
