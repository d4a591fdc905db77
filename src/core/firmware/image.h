#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace travik::firmware {

// What the file name says the image is; the value is stored with the image.
enum class ImageFileTypeCode : std::uint8_t {
    None = 0,
    Mot = 1,
    Srec = 2,
    Rbf = 3,
    S19 = 4,
    Hex = 5,
    H86 = 6,
};

// The 16 MiB of target addresses 0 to 0xFFFFFF that an image can occupy. The storage is
// reserved, not touched: only the pages that data lands on ever cost memory, so a small image
// loads as fast as its text can be read.
class ImageBuffer {
public:
    static constexpr std::uint32_t kSize = 0x1000000;

    static ImageBuffer allocate();
    ImageBuffer() = default;

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }

private:
    explicit ImageBuffer(std::unique_ptr<std::uint8_t[]> bytes) : bytes_(std::move(bytes)) {}
    std::unique_ptr<std::uint8_t[]> bytes_;
};

// A loaded firmware image: the bytes from ImageStartAddress up to ImageEndAddress (exclusive),
// every address in between that the file left unwritten holding 0xFF. An image with no data has
// an empty range.
class Image {
public:
    Image() = default;
    Image(ImageFileTypeCode fileType, ImageBuffer buffer, std::uint32_t start, std::uint32_t end);

    ImageFileTypeCode ImageFileType() const { return fileType_; }
    std::uint32_t ImageStartAddress() const { return start_; }
    std::uint32_t ImageEndAddress() const { return end_; }
    bool empty() const { return end_ <= start_; }

    // The bytes of the range, first byte at ImageStartAddress.
    std::span<const std::uint8_t> bytes() const;

private:
    ImageFileTypeCode fileType_ = ImageFileTypeCode::None;
    ImageBuffer buffer_;
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
};

} // namespace travik::firmware
