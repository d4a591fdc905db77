#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace travik {

// The terminal core speaks UTF-8 std::string; the window speaks QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace travik
