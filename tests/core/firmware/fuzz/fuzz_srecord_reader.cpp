/*
 * A fuzz target that parses the input as S-records once as a whole and once through ReadInPieces,
 * then aborts through CheckAgree when the two results differ.
 */
#include "core/firmware/srecord_reader.h"
#include "image_oracle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik::firmware;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SRecordReader reader(ImageFileTypeCode::Srec);
    fuzz::CheckAgree(ParseSRecordLines(text), fuzz::ReadInPieces(reader, text));
    return 0;
}
