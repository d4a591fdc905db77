#pragma once

#include "core/common/expected.h"
#include "core/firmware/image.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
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
// data inside 0 to 0xFFFFFF is placed; a record wholly beyond is skipped and counted for one
// warning; data that run on past 0xFFFFFF, in one record or in records that meet there, make
// the image larger than 16 MiB, an error; so is a second, different value for an address.
class ImageBuilder {
public:
    // A record's bytes as one run, or two when a segment-addressed record wraps in its segment.
    Expected<void, LoadError> place(std::span<const DataRun> runs, std::size_t line);

    // A reader's own warning, given with the image.
    void warn(LoadWarning warning) { warnings_.push_back(std::move(warning)); }

    // The image from the lowest to the highest address placed, gaps filled with 0xFF; an error
    // when no byte was placed.
    ImageResult finish(ImageFileTypeCode fileType) &&;

private:
    Expected<void, LoadError> store(std::uint32_t address, std::span<const std::uint8_t> bytes,
                                    std::size_t line);
    Expected<void, LoadError> skip(const DataRun& run, std::size_t line);
    void fillGaps();

    struct FreeWords {
        void operator()(std::uint64_t* words) const { std::free(words); }
    };

    // The records left out beyond the image, summed for their one warning.
    struct Skipped {
        std::uint64_t bytes = 0;
        std::uint64_t records = 0;
        std::uint64_t low = std::numeric_limits<std::uint64_t>::max();
        std::uint64_t high = 0; // exclusive
        std::size_t firstLine = 0;
    };

    ImageBuffer buffer_;
    std::unique_ptr<std::uint64_t[], FreeWords> written_; // one bit per address a record wrote
    std::uint32_t low_ = ImageBuffer::kSize;
    std::uint32_t high_ = 0;
    Skipped skipped_;
    std::size_t lastAddressLine_ = 0; // the line that placed data at 0xFFFFFF
    std::size_t pastEndLine_ = 0;     // the line of skipped data that begins at 0x1000000
    std::vector<LoadWarning> warnings_;
};

} // namespace travik::firmware
