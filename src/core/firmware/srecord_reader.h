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
// out; S5 and S6 must count the data records before them. A file closed neither by S7, S8 or S9
// nor by a count record after its last data record loads with a warning that it may be
// truncated.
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
    bool terminated_ = false;    // an S7, S8 or S9 record was read
    bool closedByCount_ = false; // a matching S5 or S6 record follows the last data record
};

} // namespace travik::firmware
