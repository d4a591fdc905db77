/*
 * A fuzz target that parses the input as Intel hex once as a whole and once through ReadInPieces,
 * then aborts through CheckAgree when the two results differ.
 */
#include "core/firmware/intel_hex_reader.h"
#include "image_oracle.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace travik::firmware;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    IntelHexReader reader(ImageFileTypeCode::Hex);
    fuzz::CheckAgree(ParseIntelHexLines(text), fuzz::ReadInPieces(reader, text));
    return 0;
}
