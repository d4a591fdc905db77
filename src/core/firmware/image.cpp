#include "core/firmware/image.h"

#include <cassert>

namespace travik::firmware {

ImageBuffer ImageBuffer::allocate() {
    // Left uninitialised on purpose: the builder writes the data and fills only the gaps inside
    // the range, so no page outside the image is ever touched.
    return ImageBuffer(std::make_unique_for_overwrite<std::uint8_t[]>(kSize));
}

Image::Image(ImageFileTypeCode fileType, ImageBuffer buffer, std::uint32_t start, std::uint32_t end)
    : fileType_(fileType), buffer_(std::move(buffer)), start_(start), end_(end) {
    assert(start <= end && end <= ImageBuffer::kSize);
    assert(buffer_.data() != nullptr || start == end);
}

std::span<const std::uint8_t> Image::bytes() const {
    if (empty())
        return {};
    return {buffer_.data() + start_, end_ - start_};
}

} // namespace travik::firmware
