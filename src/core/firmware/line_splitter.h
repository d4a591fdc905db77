#pragma once

#include "core/common/expected.h"
#include "core/firmware/image_text_reader.h"
#include "core/firmware/load_result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace travik::firmware {

// Cuts an image file's text, handed over in chunks of any size, into lines for a reader. A line
// ends at CR LF, LF or CR; the last line needs no line end. Blank lines are counted but not
// passed on, and trailing blanks are cut off. Ctrl-Z characters (0x1A) that end the text, the
// end-of-file mark of DOS-era tools, are no part of it.
class LineSplitter {
public:
    static constexpr std::size_t kMaxLineLength = 1023;

    explicit LineSplitter(ImageTextReader& reader) : reader_(reader) {}

    Expected<void, LoadError> feed(std::string_view chunk);
    // Passes on the last line when the text does not end with a line end.
    Expected<void, LoadError> finish();

    std::size_t lineCount() const { return lineCount_; }

private:
    Expected<void, LoadError> split(std::string_view chunk);
    Expected<void, LoadError> emit(std::string_view line);
    Expected<void, LoadError> keepPartial(std::string_view piece);

    ImageTextReader& reader_;
    std::string partial_;  // the start of a line that the chunk before cut off
    bool afterCr_ = false; // the chunk before ended with CR: a leading LF completes it
    std::size_t lineCount_ = 0;
    std::size_t heldCtrlZ_ = 0; // Ctrl-Z at the end of the text so far: text only if more follows
};

// Runs a reader over a whole text held in memory.
ImageResult ReadImageText(ImageTextReader& reader, std::string_view text);

} // namespace travik::firmware
