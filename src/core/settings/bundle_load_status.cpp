#include "core/settings/bundle_load_status.h"

#include "core/settings/bundle_texts.h"

namespace travik::settings {

std::string BundleLoadStatus(std::string_view bundleName, const BundleTexts& loaded,
                             int uiLanguage) {
    std::string status = std::string(texts::kBundleLoadedPrefix) + std::string(bundleName);
    std::string taken;
    std::string kept;
    for (int part = 0; part < kBundlePartCount; ++part) {
        std::string& list = loaded[part] ? taken : kept;
        if (!list.empty())
            list += ", ";
        list += kBundleFileNames[std::size_t(part)];
    }
    if (kept.empty())
        return status;
    status += std::string(texts::kBundlePartsLoaded.in(uiLanguage));
    status += taken.empty() ? std::string(texts::kBundleNothing.in(uiLanguage)) : taken;
    status += texts::kBundlePartsKept.in(uiLanguage);
    status += kept;
    status += texts::kBundlePartsEnd.in(uiLanguage);
    return status;
}

} // namespace travik::settings
