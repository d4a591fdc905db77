#pragma once

#include "core/firmware/image.h"
#include "core/firmware/load_result.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace travik::firmware {

// The image type a path names by the text after its last "." (the whole path when it holds
// none), compared exactly: "mot", "srec", "rbf", "s19" and "S19" are S-record files, "hex" and
// "H86" Intel HEX files; anything else is no image.
std::optional<ImageFileTypeCode> ImageFileTypeOf(std::string_view path);

bool IsIntelHexType(ImageFileTypeCode fileType);

// Reads an image file into a fresh image, choosing the reader by the file's extension. The
// result is the whole image or the first fault; a caller keeps its current image until a load
// succeeds. The file is read in chunks, so its size is bounded only by what its records hold.
ImageResult LoadImageFile(const std::filesystem::path& path);

} // namespace travik::firmware
