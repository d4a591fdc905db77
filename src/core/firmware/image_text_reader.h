#pragma once

#include "core/common/expected.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <string_view>

namespace travik::firmware {

// A reader of one image format, fed the file's records one line at a time.
class ImageTextReader {
public:
    virtual ~ImageTextReader() = default;

    // One record line without its line end and trailing blanks; never empty. number is 1-based.
    virtual Expected<void, LoadError> readLine(std::string_view line, std::size_t number) = 0;

    // The image once every line has been read; lineCount is the number of lines of the file.
    virtual ImageResult finish(std::size_t lineCount) = 0;
};

} // namespace travik::firmware
