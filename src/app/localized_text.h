#pragma once

#include <QString>

namespace travik {

// One user-visible text in both interface languages: Chinese for language 2052, else English.
struct LocalizedText {
    const char* chinese;
    const char* english;

    QString in(int uiLanguage) const {
        return QString::fromUtf8(uiLanguage == 2052 ? chinese : english);
    }
};

} // namespace travik
