/*
 * Finds what an edit inserted by comparing the UTF-16 text before and after it from both ends.
 */
#include "core/terminal/inserted_text.h"

#include <algorithm>

namespace travik::terminal {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

TextSpan InsertedSpan(std::u16string_view before, std::u16string_view after) {
    const std::size_t shared = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shared && before[start] == after[start])
        ++start;
    // A pair whose high half is shared but not its low half starts what was put in.
    if (start > 0 && start < after.size() && isLowSurrogate(after[start]) &&
        isHighSurrogate(after[start - 1]))
        --start;
    std::size_t tail = 0;
    // Bounding tail by shared - start keeps the common end from overlapping the common start. With
    // before "ab" and after "abab", start is 2, tail is 0, and the span is 2..4.
    while (tail < shared - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    TextSpan span{start, after.size() - tail};
    // An end that falls between a high and a low half takes the low half in; an empty span stays
    // empty.
    if (span.begin < span.end && span.end < after.size() && isLowSurrogate(after[span.end]) &&
        isHighSurrogate(after[span.end - 1]))
        ++span.end;
    return span;
}

} // namespace travik::terminal
