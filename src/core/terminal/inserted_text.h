#pragma once

#include <cstddef>
#include <string_view>

namespace travik::terminal {

// What an edit that turned `before` into `after` put in: the units of `after` between the
// longest start and the longest end the two share, widened so that no surrogate pair is split.
// Empty for an edit that only took text away.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const TextSpan&) const = default;
};
TextSpan InsertedSpan(std::u16string_view before, std::u16string_view after);

} // namespace travik::terminal
