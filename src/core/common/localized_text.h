#pragma once

#include <string>
#include <string_view>

namespace travik {

// The interface language id that selects the Chinese texts; every other id selects English.
inline constexpr int kChineseLanguage = 2052;
// The id the program gives English where it names that language.
inline constexpr int kEnglishLanguage = 1033;

// One user-visible text in both interface languages, UTF-8.
struct LocalizedText {
    std::string_view zh;
    std::string_view en;

    constexpr std::string_view in(int uiLanguage) const {
        return uiLanguage == kChineseLanguage ? zh : en;
    }
};

// A text put together at run time, in both interface languages, UTF-8.
struct LocalizedString {
    std::string zh;
    std::string en;

    const std::string& in(int uiLanguage) const { return uiLanguage == kChineseLanguage ? zh : en; }
    friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

// A fixed text as one that can be put together further.
inline LocalizedString ToLocalizedString(const LocalizedText& text) {
    return {std::string(text.zh), std::string(text.en)};
}

// A text that reads the same in both languages: a name, a part of a file, a library's own words.
inline LocalizedString SameInBoth(std::string text) {
    return {text, text};
}

} // namespace travik
