#pragma once

#include <string_view>

namespace travik {

// The interface language id that selects the Chinese texts; every other id selects English.
inline constexpr int kChineseLanguage = 2052;

// One user-visible text in both interface languages, UTF-8.
struct LocalizedText {
    std::string_view zh;
    std::string_view en;

    constexpr std::string_view in(int uiLanguage) const {
        return uiLanguage == kChineseLanguage ? zh : en;
    }
};

} // namespace travik
