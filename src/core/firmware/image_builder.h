#pragma once

#include "core/common/expected.h"
#include "core/firmware/image.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace travik::firmware {

// Bytes of one data record that go to consecutive addresses.
struct DataRun {
    std::uint64_t address = 0;
    std::span<const std::uint8_t> bytes;
};

// Assembles an image from data records in any order, by one address rule for every format:
// data inside 0 to 0xFFFFFF is placed, a record wholly beyond is skipped with a warning, a record
// running across the end is an error, and so is a second, different value for an address.
class ImageBuilder {
public:
    // A record's bytes as one run, or two when a segment-addressed record wraps in its segment.
    Expected<void, LoadError> place(std::span<const DataRun> runs, std::size_t line);

    // The image from the lowest to the highest address placed, gaps filled with 0xFF.
    LoadedImage finish(ImageFileTypeCode fileType) &&;

private:
    Expected<void, LoadError> store(std::uint32_t address, std::span<const std::uint8_t> bytes,
                                    std::size_t line);
    void fillGaps();

    struct FreeWords {
        void operator()(std::uint64_t* words) const { std::free(words); }
    };

    ImageBuffer buffer_;
    std::unique_ptr<std::uint64_t[], FreeWords> written_; // one bit per address a record wrote
    std::uint32_t low_ = ImageBuffer::kSize;
    std::uint32_t high_ = 0;
    std::vector<LoadWarning> warnings_;
};

} // namespace travik::firmware
