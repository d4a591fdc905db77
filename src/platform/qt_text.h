#pragma once

#include "core/common/localized_text.h"

#include <QString>
#include <string>
#include <string_view>

namespace travik {

// The cores speak UTF-8; the windows speak QString.
inline QString qtText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string utf8Text(const QString& text) {
    return text.toStdString();
}

inline QString qtText(const LocalizedText& text, int uiLanguage) {
    return qtText(text.in(uiLanguage));
}

} // namespace travik
