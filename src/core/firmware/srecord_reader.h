#pragma once

#include "core/common/expected.h"
#include "core/firmware/image.h"
#include "core/firmware/image_builder.h"
#include "core/firmware/image_text_reader.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <string_view>

namespace travik::firmware {

// Reads a Motorola S-record file (S19, S28 or S37, as compilers, objcopy and srec_cat write it):
// data of S1, S2 and S3 records; S0 headers and S7, S8, S9 start addresses are checked and left
// out; S5 and S6 must count the data records before them. A file is closed by a start address
// or a count record after its last data record; one that is not (two files joined and cut short
// in the second, say) loads with a warning that it may be truncated. A header after data
// records loads with a warning too: its bytes are no part of the image.
ImageResult ParseSRecordLines(std::string_view text,
                              ImageFileTypeCode fileType = ImageFileTypeCode::Srec);

class SRecordReader final : public ImageTextReader {
public:
    explicit SRecordReader(ImageFileTypeCode fileType) : fileType_(fileType) {}

    Expected<void, LoadError> readLine(std::string_view line, std::size_t number) override;
    ImageResult finish(std::size_t lineCount) override;

private:
    ImageFileTypeCode fileType_;
    ImageBuilder builder_;
    std::size_t dataRecords_ = 0;
    // A start address record (S7, S8, S9) or a matching count record (S5, S6) follows the last
    // data record.
    bool closed_ = false;
    // Headers (S0) after data records: how many, their bytes, and the line of the first.
    std::size_t lateHeaders_ = 0;
    std::size_t lateHeaderBytes_ = 0;
    std::size_t firstLateHeaderLine_ = 0;
};

} // namespace travik::firmware
