#pragma once

#include "core/common/expected.h"
#include "core/firmware/image.h"
#include "core/firmware/image_builder.h"
#include "core/firmware/image_text_reader.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace travik::firmware {

// Reads an Intel HEX file: data records (00) placed by extended linear (04) or extended segment
// (02) addresses; start addresses (03, 05) are checked and left out. The first end-of-file record
// (01) ends the file, as the format defines: lines after it are ignored with a warning, and a
// file without one loads with a warning that it may be truncated.
ImageResult ParseIntelHexLines(std::string_view text,
                               ImageFileTypeCode fileType = ImageFileTypeCode::Hex);

class IntelHexReader final : public ImageTextReader {
public:
    explicit IntelHexReader(ImageFileTypeCode fileType) : fileType_(fileType) {}

    Expected<void, LoadError> readLine(std::string_view line, std::size_t number) override;
    ImageResult finish(std::size_t lineCount) override;

private:
    Expected<void, LoadError> placeData(std::uint16_t offset, const std::uint8_t* data,
                                        std::size_t size, std::size_t line);

    ImageFileTypeCode fileType_;
    ImageBuilder builder_;
    std::uint32_t base_ = 0;
    bool segmented_ = false;        // the last address record was a segment (02) record
    std::size_t endOfFileLine_ = 0; // the line of the end-of-file record; 0 before it
    std::size_t linesAfterEnd_ = 0;
    std::size_t firstLineAfterEnd_ = 0;
};

} // namespace travik::firmware
