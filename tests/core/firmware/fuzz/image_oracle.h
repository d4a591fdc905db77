#pragma once

#include "core/firmware/image_text_reader.h"
#include "core/firmware/load_result.h"

#include <string_view>

namespace travik::firmware::fuzz {

// Reads the text through the line cutter in pieces of changing size, as a file is read in
// chunks.
ImageResult ReadInPieces(ImageTextReader& reader, std::string_view text);

// Aborts unless the image is well formed and holds data, and both results agree: the same image
// and warnings, or the same fault on the same line.
void CheckAgree(const ImageResult& whole, const ImageResult& pieces);

} // namespace travik::firmware::fuzz
