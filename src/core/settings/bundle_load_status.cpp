/*
 * Sorts the bundle's part file names, in part order, into those loaded and those kept, each list
 * joined by ", ". The result is empty when nothing was kept; otherwise it reads "Kept: ", the kept
 * list, "; loaded: ", then the loaded list or "none".
 */
#include "core/settings/bundle_load_status.h"

#include "core/settings/bundle_texts.h"

namespace travik::settings {

std::string BundlePartsStatus(const BundleTexts& loaded, int uiLanguage) {
    std::string taken;
    std::string kept;
    for (int part = 0; part < kBundlePartCount; ++part) {
        // A part counts as loaded when its optional text is set, even if that text is empty.
        std::string& list = loaded[part] ? taken : kept;
        if (!list.empty())
            list += ", ";
        list += kBundleFileNames[std::size_t(part)];
    }
    if (kept.empty())
        return {};
    return std::string(texts::kBundlePartsKept.in(uiLanguage)) + kept +
           std::string(texts::kBundlePartsLoaded.in(uiLanguage)) +
           (taken.empty() ? std::string(texts::kBundleNothing.in(uiLanguage)) : taken);
}

} // namespace travik::settings
