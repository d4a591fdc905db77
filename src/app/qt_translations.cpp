/*
 * Installs Qt's Chinese qtbase translation for the Chinese interface and removes it in the
 * destructor. A failed load leaves translator_ empty, so nothing is installed and nothing is
 * removed.
 */
#include "app/qt_translations.h"

#include "core/common/localized_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace travik {

QtTranslations::QtTranslations(int uiLanguage) {
    if (uiLanguage != kChineseLanguage)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
}

QtTranslations::~QtTranslations() {
    if (translator_)
        QCoreApplication::removeTranslator(translator_.get());
}

} // namespace travik
