#pragma once

#include <memory>

class QTranslator;

namespace travik {

// Qt's own words in the interface language: the buttons of the message boxes, the file dialogs'
// labels and columns. For the Chinese interface Qt's translation of its base module is loaded
// from where Qt keeps its translations and installed on the application while this object lives;
// the English interface keeps Qt's own English. A system without the translation shows Qt's
// English words.
class QtTranslations {
public:
    explicit QtTranslations(int uiLanguage);
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Qt speaks the interface language.
    bool loaded() const { return translator_ != nullptr; }

private:
    std::unique_ptr<QTranslator> translator_;
};

} // namespace travik
