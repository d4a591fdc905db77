/*
 * Splits text at CR LF, CR or LF into views of the same storage, so the lines stay valid only
 * while the text does.
 */
#include "core/common/text_lines.h"

namespace travik {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CR followed by LF is one line end, while a lone CR or LF ends a line by itself. "a\n\nb"
        // therefore gives "a", "" and "b".
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

} // namespace travik
